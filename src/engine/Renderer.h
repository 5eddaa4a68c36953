#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Texture2D;

// What drawing nodes hand their primitives to. Positions are in node space;
// `toWorld` maps them to design coordinates. The default does nothing but
// count, which is all a headless run needs.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Size& /*designSize*/) { nodesVisited_ = 0; }
    virtual void endFrame() {}

    virtual void drawTexture(const Texture2D* /*texture*/, const Rect& /*textureRect*/, bool /*rotated*/,
                             const Rect& /*quad*/, const AffineTransform& /*toWorld*/, Color4B /*tint*/) {}
    virtual void drawText(const std::string& /*text*/, const std::string& /*font*/, float /*fontSize*/,
                          const Rect& /*box*/, const AffineTransform& /*toWorld*/, Color4B /*color*/) {}
    virtual void drawPolygon(const std::vector<Vec2>& /*points*/, const AffineTransform& /*toWorld*/,
                             Color4F /*fill*/, float /*borderWidth*/, Color4F /*border*/) {}
    virtual void drawSegment(Vec2 /*from*/, Vec2 /*to*/, float /*radius*/, const AffineTransform& /*toWorld*/,
                             Color4F /*color*/) {}
    virtual void pushClipRect(const Rect& /*worldRect*/) {}
    virtual void popClipRect() {}

    void countNode() { ++nodesVisited_; }
    unsigned nodesVisited() const { return nodesVisited_; }

private:
    unsigned nodesVisited_ = 0;
};

} // namespace engine
