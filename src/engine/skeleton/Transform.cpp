/*
 * Builds a matrix from position, skews and scales, and splits one back into them.
 */
#include "engine/skeleton/Transform.h"

#include <cmath>

#include "engine/Angles.h"

namespace engine::skeleton {

AffineTransform Transform::toMatrix() const {
    AffineTransform m;
    m.a = cosOf(skewY) * scaleX;
    m.b = sinOf(skewY) * scaleX;
    m.c = -sinOf(skewX) * scaleY;
    m.d = cosOf(skewX) * scaleY;
    m.tx = x;
    m.ty = y;
    return m;
}

Transform Transform::fromMatrix(const AffineTransform& m) {
    Transform t;
    t.x = m.tx;
    t.y = m.ty;
    // The scale is the length of the transformed axis, so a = 3 and b = 4 give 5.
    t.scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    t.scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    t.skewY = atan2Of(m.b, m.a);
    t.skewX = atan2Of(-m.c, m.d);
    return t;
}

} // namespace engine::skeleton
