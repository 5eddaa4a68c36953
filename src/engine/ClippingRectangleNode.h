/*
 * Declares a node whose clip region and on/off switch are read at each visit, so a change needs no
 * further call to take effect.
 */
#pragma once

#include "engine/Node.h"

namespace engine {

// Clips its children to a rectangle given in its own space.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);
    bool init(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { clippingRegion_ = region; }
    const Rect& getClippingRegion() const { return clippingRegion_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    // Stays in node space and is converted during visit, so moving the node needs no update here.
    Rect clippingRegion_;
    bool clippingEnabled_ = true;
};

} // namespace engine
