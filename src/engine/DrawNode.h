#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

// Keeps a list of vector primitives in node space and hands them to the
// renderer each frame. Every draw call adds one primitive, except that a
// circle with its line to the centre adds two and an open or closed poly
// line adds one per side. Outlines are one point wide.
class DrawNode : public Node {
public:
    struct Primitive {
        enum class Kind { Polygon, Segment };
        Kind kind = Kind::Polygon;
        // Polygon corners, or a segment's two ends.
        std::vector<Vec2> points;
        // Polygon fill, or the segment's colour.
        Color4F color;
        float borderWidth = 0;
        Color4F borderColor;
        // Half a segment's thickness; ends are round.
        float radius = 0;
    };

    static DrawNode* create();
    bool init() override;

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Fewer than three points draw nothing.
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPolygon(const Vec2* points, int count, const Color4F& color);
    void drawPoly(const Vec2* points, int count, bool closePolygon, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    // `origin` and `dest` are opposite corners.
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    // `angle` in radians places the first point; at least three segments are used.
    void drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, int segments, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void clear() { primitives_.clear(); }

    std::size_t getPrimitiveCount() const { return primitives_.size(); }
    const std::vector<Primitive>& getPrimitives() const { return primitives_; }
    // Box around everything drawn, in node space; empty when nothing is.
    Rect getPrimitiveBounds() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    void addPolygon(std::vector<Vec2> points, const Color4F& fill, float borderWidth, const Color4F& border);
    static std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, int segments, float scaleX,
                                          float scaleY);

    std::vector<Primitive> primitives_;
};

} // namespace engine
