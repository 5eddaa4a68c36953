/*
 * Turns the stencil's subtree into one box and pushes it as the renderer's clip around the normal
 * visit of this node. The box is computed again on each clipped visit, so a moving stencil moves
 * the clip. Since the stencil is outside the child list, the enter, exit and cleanup overrides
 * pass those events on to it.
 */
#include "engine/ClippingNode.h"

#include <algorithm>
#include <optional>

#include "engine/DrawNode.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

Rect unite(const Rect& a, const Rect& b) {
    float minX = std::min(a.getMinX(), b.getMinX());
    float minY = std::min(a.getMinY(), b.getMinY());
    float maxX = std::max(a.getMaxX(), b.getMaxX());
    float maxY = std::max(a.getMaxY(), b.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// An empty optional means nothing is covered yet; starting from a zero Rect would pull the origin
// into the union.
void include(std::optional<Rect>& bounds, const Rect& rect) { bounds = bounds ? unite(*bounds, rect) : rect; }

// Box in world space around what `node` and its descendants cover.
void collectBounds(const Node& node, const AffineTransform& toWorld, std::optional<Rect>& bounds) {
    const Size& size = node.getContentSize();
    if (size.width > 0 || size.height > 0) include(bounds, toWorld.apply(Rect(Vec2(), size)));
    if (auto* drawNode = dynamic_cast<const DrawNode*>(&node); drawNode && drawNode->getPrimitiveCount() > 0)
        include(bounds, toWorld.apply(drawNode->getPrimitiveBounds()));
    for (const Node* child : node.getChildren())
        collectBounds(*child, child->getNodeToParentTransform().concat(toWorld), bounds);
}

} // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    // A replaced stencil leaves as a removed child would.
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->cleanup();
    }
    // This assignment may drop the last reference to the old stencil, so its exit and cleanup come
    // first.
    stencil_ = stencil;
    // A stencil set while this node runs has missed onEnter and is caught up here; otherwise it
    // waits for this node's own onEnter.
    if (stencil_ && isRunning() && !stencil_->isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

Rect ClippingNode::getStencilWorldBounds() const { return stencilBounds(getNodeToWorldTransform()); }

Rect ClippingNode::stencilBounds(const AffineTransform& toWorld) const {
    if (!stencil_) return {};
    std::optional<Rect> bounds;
    collectBounds(*stencil_, stencil_->getNodeToParentTransform().concat(toWorld), bounds);
    // A stencil that covers nothing gives an empty clip, whereas having no stencil makes visit
    // skip clipping.
    return bounds.value_or(Rect());
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExit() {
    // The stencil exits before this node does, the reverse of the order in onEnter.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!stencil_ || inverted_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // The stencil box needs this node's own transform included, while Node::visit takes the
    // parent's. Push and pop must stay paired.
    renderer.pushClipRect(stencilBounds(getNodeToParentTransform().concat(parentToWorld)));
    Node::visit(renderer, parentToWorld);
    renderer.popClipRect();
}

} // namespace engine
