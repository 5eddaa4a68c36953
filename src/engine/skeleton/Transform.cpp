#include "engine/skeleton/Transform.h"

#include <cmath>

namespace engine::skeleton {

AffineTransform Transform::toMatrix() const {
    AffineTransform m;
    m.a = std::cos(skewY) * scaleX;
    m.b = std::sin(skewY) * scaleX;
    m.c = -std::sin(skewX) * scaleY;
    m.d = std::cos(skewX) * scaleY;
    m.tx = x;
    m.ty = y;
    return m;
}

Transform Transform::fromMatrix(const AffineTransform& m) {
    Transform t;
    t.x = m.tx;
    t.y = m.ty;
    t.scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    t.scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    t.skewY = std::atan2(m.b, m.a);
    t.skewX = std::atan2(-m.c, m.d);
    return t;
}

} // namespace engine::skeleton
