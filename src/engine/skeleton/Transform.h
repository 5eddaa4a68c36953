#pragma once

#include "engine/Types.h"

namespace engine::skeleton {

// A 2D transform in the skeleton's space, whose y axis points down. Angles
// are radians, positive clockwise on screen: skewY turns the local x axis
// and skewX the local y axis (equal skews are a plain rotation).
struct Transform {
    float x = 0;
    float y = 0;
    float skewX = 0;
    float skewY = 0;
    float scaleX = 1;
    float scaleY = 1;

    bool operator==(const Transform&) const = default;

    // Scale first, then the skews, then the translation.
    AffineTransform toMatrix() const;
    // Positive scales; a mirrored matrix shows up as skews half a turn apart.
    static Transform fromMatrix(const AffineTransform& matrix);

    // The direction of the local x axis, in degrees.
    float rotationDegrees() const { return radiansToDegrees(skewY); }
    Vec2 position() const { return {x, y}; }
};

} // namespace engine::skeleton
