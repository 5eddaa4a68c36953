/*
 * Wraps the normal visit in a world-space clip rectangle while clipping is enabled.
 */
#include "engine/ClippingRectangleNode.h"

#include "engine/Renderer.h"

namespace engine {

// The region starts empty with clipping already on, so callers set a region next.
ClippingRectangleNode* ClippingRectangleNode::create() { return create(Rect()); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    return createAutoreleased<ClippingRectangleNode>(clippingRegion);
}

bool ClippingRectangleNode::init(const Rect& clippingRegion) {
    clippingRegion_ = clippingRegion;
    return true;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clippingEnabled_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    renderer.pushClipRect(toWorld.apply(clippingRegion_));
    // Takes the parent's transform, not toWorld, which already includes this node's own.
    Node::visit(renderer, parentToWorld);
    renderer.popClipRect();
}

} // namespace engine
