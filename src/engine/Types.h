/*
 * Small value types for geometry and colour, copied freely and holding no resources. Points, sizes
 * and rects feed the affine transform, which maps points between coordinate spaces and can be
 * chained or inverted. Defaults are usable values: zero vectors and sizes, the identity transform
 * and opaque white. Nothing here validates its input, so ranges are up to the caller.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares floats exactly, so results of different calculations may differ by rounding, and a
    // NaN component never equals itself.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

// The accessors treat origin as the minimum corner, so sizes should not be negative: x 10 with
// width -4 puts the maximum at 6, below the minimum, and containsPoint then accepts nothing.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    bool containsPoint(Vec2 p) const {
        // Edges count as inside on all four sides, so a point on the border shared by two adjacent
        // rects is in both.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& o) const {
        // Looks for a gap on either axis and negates it. Touching is not a gap: spans 0..10 and
        // 10..20 intersect.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // These defaults are the identity, which identity() and the fallback in inverse() get from
    // empty braces.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `this` first, then `outer`.
    AffineTransform concat(const AffineTransform& outer) const {
        // Order matters: scaling by 2 and then moving by 10 in x takes (1, 0) to (12, 0), while
        // moving first gives (22, 0).
        return {a * outer.a + b * outer.c,   a * outer.b + b * outer.d,
                c * outer.a + d * outer.c,   c * outer.b + d * outer.d,
                tx * outer.a + ty * outer.c + outer.tx, tx * outer.b + ty * outer.d + outer.ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens space, such as a scale of 0, has no inverse; the identity is
        // returned instead of dividing by zero, and the caller cannot tell this from a real
        // result.
        if (det == 0) return {};
        float inv = 1.0f / det;
        // The translation is undone through the inverted matrix: for scale 2 and tx 10, det is 4,
        // a becomes 0.5 and tx becomes -5, so 12 maps back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect apply(const Rect& r) const;
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B GRAY;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color3B can be passed where a Color4B is expected and arrives opaque.
    constexpr Color4B(Color3B c, std::uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;

    static const Color4B WHITE;
    static const Color4B BLACK;
};

// Float colour for draw primitives, components in 0..1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// Defined out here because a class is incomplete inside its own body and cannot hold a constexpr
// member of its own type; inline lets many sources include the header without duplicate
// definitions.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// Both factors are rounded, so converting there and back may not return exactly the starting
// value.
inline float degreesToRadians(float deg) { return deg * 0.01745329252f; }
inline float radiansToDegrees(float rad) { return rad * 57.29577951f; }

} // namespace engine
