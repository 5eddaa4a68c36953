#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

// Clips its children to a stencil node. Without a real stencil buffer the
// clip is the box around the stencil and everything below it (for a draw
// node, around what it drew). An inverted clip cannot be a box, so inverted
// nodes draw their children unclipped; without a stencil nothing is clipped.
// The stencil is not drawn and not a child, but enters and exits with this
// node so its actions run.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // Kept for callers; the box clip ignores it.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    // The clip for the current tree, in world space.
    Rect getStencilWorldBounds() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Rect stencilBounds(const AffineTransform& toWorld) const;

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

} // namespace engine
