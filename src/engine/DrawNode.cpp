/*
 * Records shapes as polygons or round-ended segments and replays the list to the renderer on each
 * draw. Lines and dots go through drawSegment, while rectangles, triangles and circles go through
 * addPolygon. Colours are stored as given and the node's opacity is applied only at replay, so
 * fading leaves the list alone. The list grows until clear is called, so a caller that redraws a
 * changing shape has to clear first.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

constexpr float kLineWidth = 1;
constexpr Color4F kTransparent{0, 0, 0, 0};

Color4F faded(Color4F color, std::uint8_t opacity) {
    // Scales alpha only: 0.8 at opacity 128 becomes about 0.4.
    color.a *= opacity / 255.0f;
    return color;
}

std::vector<Vec2> corners(const Vec2& origin, const Vec2& dest) {
    // Goes around the perimeter so the sides do not cross: (0, 0) and (4, 2) give (0, 0), (4, 0),
    // (4, 2), (0, 2).
    return {origin, {dest.x, origin.y}, dest, {origin.x, dest.y}};
}

} // namespace

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

bool DrawNode::init() { return true; }

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, kLineWidth / 2, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Primitive segment;
    segment.kind = Primitive::Kind::Segment;
    segment.points = {from, to};
    segment.color = color;
    segment.radius = radius;
    primitives_.push_back(std::move(segment));
}

void DrawNode::addPolygon(std::vector<Vec2> points, const Color4F& fill, float borderWidth, const Color4F& border) {
    // Polygon calls all end here, so this also catches a null pointer or a count of zero or less,
    // which drawPolygon turns into an empty list.
    if (points.size() < 3) {
        Log::warning("DrawNode: a polygon needs at least three points");
        return;
    }
    // The kind is left at its default, Polygon.
    Primitive polygon;
    polygon.points = std::move(points);
    polygon.color = fill;
    polygon.borderWidth = borderWidth;
    polygon.borderColor = border;
    primitives_.push_back(std::move(polygon));
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    std::vector<Vec2> copied;
    // Copying means the caller's array need not outlive the call.
    if (points && count > 0) copied.assign(points, points + count);
    addPolygon(std::move(copied), fillColor, borderWidth, borderColor);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    addPolygon(points, fillColor, borderWidth, borderColor);
}

void DrawNode::drawSolidPolygon(const Vec2* points, int count, const Color4F& color) {
    drawPolygon(points, count, color, 0, kTransparent);
}

void DrawNode::drawPoly(const Vec2* points, int count, bool closePolygon, const Color4F& color) {
    if (!points || count < 2) return;
    for (int i = 0; i + 1 < count; ++i) drawLine(points[i], points[i + 1], color);
    // With two points the closing line would retrace the only side. Four points give three lines,
    // or four when closed.
    if (closePolygon && count > 2) drawLine(points[count - 1], points[0], color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addPolygon({p1, p2, p3}, color, 0, kTransparent);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    // With a transparent fill only the border shows.
    addPolygon(corners(origin, dest), kTransparent, kLineWidth, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    addPolygon(corners(origin, dest), color, 0, kTransparent);
}

std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angle, int segments, float scaleX,
                                         float scaleY) {
    // The minimum of 3 avoids a division by zero, keeps addPolygon from rejecting the shape and
    // makes front() valid in drawCircle.
    int count = std::max(segments, 3);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The last point stops one step short of the full turn, since a polygon closes itself.
        // Four segments from angle 0 with radius 10 around the origin give about (10, 0), (0, 10),
        // (-10, 0), (0, -10).
        float a = angle + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        // The scales apply after the angle, so an ellipse stays aligned with the axes and the
        // angle only moves the points along it.
        points.emplace_back(center.x + std::cos(a) * radius * scaleX, center.y + std::sin(a) * radius * scaleY);
    }
    return points;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                          const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1, 1, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color) {
    std::vector<Vec2> points = circlePoints(center, radius, angle, segments, scaleX, scaleY);
    // Copied now because the next line moves the vector away.
    Vec2 first = points.front();
    addPolygon(std::move(points), kTransparent, kLineWidth, color);
    if (drawLineToCenter) drawLine(center, first, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, int segments, const Color4F& color) {
    addPolygon(circlePoints(center, radius, angle, segments, 1, 1), color, 0, kTransparent);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    // A segment of no length with round ends is a disc.
    drawSegment(position, position, radius, color);
}

Rect DrawNode::getPrimitiveBounds() const {
    if (primitives_.empty()) return {};
    constexpr float kFar = std::numeric_limits<float>::infinity();
    // The limits start inverted so that the first point replaces all four.
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    for (const Primitive& primitive : primitives_) {
        // Strokes reach past their points by half their width. A dot of radius 5 at (10, 10) spans
        // 5 to 15 on both axes, a box of 10 by 10.
        float margin = primitive.kind == Primitive::Kind::Segment ? primitive.radius : primitive.borderWidth / 2;
        for (const Vec2& p : primitive.points) {
            minX = std::min(minX, p.x - margin);
            minY = std::min(minY, p.y - margin);
            maxX = std::max(maxX, p.x + margin);
            maxY = std::max(maxY, p.y + margin);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& toWorld) {
    std::uint8_t opacity = getDisplayedOpacity();
    for (const Primitive& primitive : primitives_) {
        if (primitive.kind == Primitive::Kind::Segment) {
            // Both indexes exist because drawSegment, the only maker of this kind, stores exactly
            // two points.
            renderer.drawSegment(primitive.points[0], primitive.points[1], primitive.radius, toWorld,
                                 faded(primitive.color, opacity));
        } else {
            renderer.drawPolygon(primitive.points, toWorld, faded(primitive.color, opacity), primitive.borderWidth,
                                 faded(primitive.borderColor, opacity));
        }
    }
}

} // namespace engine
