#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SlotData.h"
#include "engine/skeleton/SlotTimeline.h"
#include "engine/skeleton/Transform.h"

namespace engine::skeleton {

class Armature;

// A slot of a built armature: the place on a bone where one display node of
// its display list shows. The display node is a child of the armature at
// the slot's draw order. The factory makes slots through its slot creator,
// so a subclass can take over `updateDisplayTransform`.
class Slot {
public:
    Slot() = default;
    virtual ~Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    const std::string& getName() const { return data_->name; }
    const SlotData& getData() const { return *data_; }
    Bone* getBone() const { return bone_; }
    Armature* getArmature() const { return armature_; }
    // Empty when the slot has no displays.
    const std::string& getFirstDisplayName() const;
    // Setup pose of the default display, in the armature's space (y down).
    Transform getSetupTransform() const;

    // The display shown now: the animation's choice when one rules the slot,
    // else the slot's own; -1 for none.
    int getDisplayIndex() const { return displayIndex_; }
    // The slot's own choice; an index outside the display list shows nothing.
    void setDisplayIndex(int index);
    // Null when nothing shows.
    Node* getDisplay() const;
    // Puts `display` (any node; null for nothing) in place of the current
    // display, or of the first when none shows. The node keeps the scale it
    // has now as a factor of the slot's, so a negative x scale mirrors it.
    void setDisplay(Node* display);
    // The current display when it is an armature.
    Armature* getChildArmature() const;
    // Back to the displays and display index the armature was built with.
    void restoreDisplay();

    // A hidden slot hides its display, whatever the animation says.
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // Current placement of the display in the armature's space: the bone's
    // global transform, the display's offset, and the display's own scale.
    const Transform& getGlobal() const { return global_; }
    const AffineTransform& getGlobalTransformMatrix() const { return globalMatrix_; }
    Vec2 getGlobalPosition() const { return global_.position(); }

    // Called once each time the global transform has been recomputed. Places
    // the display node: scale, rotation skews in degrees, position (x, -y).
    virtual void updateDisplayTransform();

private:
    friend class Armature;

    struct Display {
        RefPtr<Node> node;
        Vec2 ownScale{1, 1};
    };

    void setup(Armature* armature, const SlotData& data, Bone* bone, int drawOrder, std::vector<RefPtr<Node>> nodes);
    // Follows the animation's key (null: the slot's own choice) and places the display.
    void update(const SlotTimeline::Key* key);
    // Shows the display that the indexes and visibility now choose.
    void refresh();
    void showNode(Node* node);
    // Recomputes the global transform, then updates the display.
    void place();
    bool isArmatureOrAbove(const Node* node) const;
    Vec2 ownScaleOf(const Node* display) const;
    const Display* currentDisplay() const;
    const DisplayData* currentDisplayData() const;

    Armature* armature_ = nullptr;
    const SlotData* data_ = nullptr;
    Bone* bone_ = nullptr;
    int drawOrder_ = 0;
    std::vector<Display> built_;
    std::vector<Display> displays_;
    int ownIndex_ = -1;
    int displayIndex_ = -1;
    bool animated_ = false;
    int animationIndex_ = -1;
    bool visible_ = true;
    bool animationVisible_ = true;
    RefPtr<Node> shown_;
    Transform global_;
    AffineTransform globalMatrix_;
};

} // namespace engine::skeleton
