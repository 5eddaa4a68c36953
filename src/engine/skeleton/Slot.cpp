/*
 * Chooses which node of a slot's display list shows, attaches it to the armature and positions it
 * on the bone. Changes to the index, list or visibility go through refresh, which settles the
 * current index and swaps the node; place then derives the transform from the bone and that index,
 * so it has to run second. setup must come before other calls, as it sets the data, bone and
 * armature pointers they use.
 */
#include "engine/skeleton/Slot.h"

#include "engine/Log.h"
#include "engine/skeleton/Armature.h"

namespace engine::skeleton {

// The static empty string gives the returned reference something lasting to refer to.
const std::string& Slot::getFirstDisplayName() const {
    static const std::string none;
    return data_->displays.empty() ? none : data_->displays.front().name;
}

Transform Slot::getSetupTransform() const {
    AffineTransform matrix = bone_->getSetupGlobalMatrix();
    const auto& displays = data_->displays;
    if (!displays.empty()) {
        // A slot that starts with nothing shown (-1) uses the first display's offset.
        const auto index = static_cast<std::size_t>(data_->displayIndex >= 0 ? data_->displayIndex : 0);
        matrix = displays[index].offset.toMatrix().concat(matrix);
    }
    return Transform::fromMatrix(matrix);
}

// While an animation key rules the slot the index is only stored; it takes effect at the next
// update with a null key.
void Slot::setDisplayIndex(int index) {
    ownIndex_ = index;
    refresh();
    place();
}

Node* Slot::getDisplay() const { return shown_.get(); }

// Showing the armature or one of its ancestors would make a loop in the node tree, so that is
// refused before anything changes.
void Slot::setDisplay(Node* display) {
    if (display && isArmatureOrAbove(display)) {
        Log::warning("slot '" + getName() + "': a node cannot be shown inside itself");
        return;
    }
    const auto index = static_cast<std::size_t>(displayIndex_ >= 0 ? displayIndex_ : 0);
    // With no index of its own the slot would hide the new node once no animation rules it, so -1
    // becomes the index filled here.
    if (ownIndex_ < 0) ownIndex_ = static_cast<int>(index);
    if (displays_.size() <= index) displays_.resize(index + 1);
    displays_[index] = {display, display ? ownScaleOf(display) : Vec2(1, 1)};
    refresh();
    place();
}

Armature* Slot::getChildArmature() const { return dynamic_cast<Armature*>(shown_.get()); }

void Slot::restoreDisplay() {
    displays_ = built_;
    ownIndex_ = data_->displayIndex;
    refresh();
    place();
}

// Visibility does not move the display, so place is not needed.
void Slot::setVisible(bool visible) {
    visible_ = visible;
    refresh();
}

void Slot::updateDisplayTransform() {
    Node* display = getDisplay();
    if (!display) return;
    display->setScale(global_.scaleX, global_.scaleY);
    display->setRotationSkewX(radiansToDegrees(global_.skewX));
    display->setRotationSkewY(radiansToDegrees(global_.skewY));
    // The skeleton's y axis points down and the node's points up: (10, 20) becomes (10, -20).
    display->setPosition(global_.x, -global_.y);
}

// Keeps a pointer to `data`, which must outlive the slot. The display is attached here but not yet
// placed; that happens at the first place call.
void Slot::setup(Armature* armature, const SlotData& data, Bone* bone, int drawOrder, std::vector<RefPtr<Node>> nodes) {
    armature_ = armature;
    data_ = &data;
    bone_ = bone;
    drawOrder_ = drawOrder;
    for (auto& node : nodes) built_.push_back({std::move(node), Vec2(1, 1)});
    displays_ = built_;
    ownIndex_ = data.displayIndex;
    refresh();
}

// Places the display even when the key is unchanged, since the bone may have moved.
void Slot::update(const SlotTimeline::Key* key) {
    animated_ = key != nullptr;
    animationIndex_ = key ? key->displayIndex : -1;
    animationVisible_ = key ? key->visible : true;
    refresh();
    place();
}

void Slot::refresh() {
    displayIndex_ = animated_ ? animationIndex_ : ownIndex_;
    const Display* display = currentDisplay();
    showNode(display ? display->node.get() : nullptr);
    if (shown_) shown_->setVisible(visible_ && animationVisible_);
}

void Slot::showNode(Node* node) {
    if (shown_.get() == node) return;
    // The node may have been moved to another parent since; then it is left there.
    if (shown_ && shown_->getParent() == armature_) armature_->removeChild(shown_.get(), false);
    shown_ = node;
    if (!node) return;
    node->removeFromParentAndCleanup(false);
    armature_->addChild(node, drawOrder_);
}

// Applies the display's offset first and the bone's transform second.
void Slot::place() {
    AffineTransform matrix = bone_->getGlobalTransformMatrix();
    if (const DisplayData* data = currentDisplayData()) matrix = data->offset.toMatrix().concat(matrix);
    global_ = Transform::fromMatrix(matrix);
    // The display's own scale goes on the scale, not into the skews, so
    // overrides that replace the skews keep a mirrored display mirrored.
    if (const Display* display = currentDisplay()) {
        global_.scaleX *= display->ownScale.x;
        global_.scaleY *= display->ownScale.y;
    }
    globalMatrix_ = global_.toMatrix();
    updateDisplayTransform();
}

bool Slot::isArmatureOrAbove(const Node* node) const {
    for (const Node* n = armature_; n; n = n->getParent())
        if (n == node) return true;
    return false;
}

// With own scale -1 and slot scale 2 the node now holds -2; reading that back would give -4 at the
// next placing, so the remembered -1 is returned.
Vec2 Slot::ownScaleOf(const Node* display) const {
    // A node the slot already knows has had its scale set by the slot.
    for (const auto* list : {&displays_, &built_})
        for (const Display& known : *list)
            if (known.node.get() == display) return known.ownScale;
    return {display->getScaleX(), display->getScaleY()};
}

const Slot::Display* Slot::currentDisplay() const {
    if (displayIndex_ < 0 || static_cast<std::size_t>(displayIndex_) >= displays_.size()) return nullptr;
    const Display& display = displays_[static_cast<std::size_t>(displayIndex_)];
    return display.node ? &display : nullptr;
}

// Bounded by the setup data, not the live list, so a display added past it has no offset.
const DisplayData* Slot::currentDisplayData() const {
    if (displayIndex_ < 0 || static_cast<std::size_t>(displayIndex_) >= data_->displays.size()) return nullptr;
    return &data_->displays[static_cast<std::size_t>(displayIndex_)];
}

} // namespace engine::skeleton
