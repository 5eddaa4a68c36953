/*
 * Maps a rectangle through an affine transform and returns the upright box around the result,
 * larger than the mapped shape when that is tilted.
 */
#include "engine/Types.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::apply(const Rect& r) const {
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    // Starting from a corner, not zero, keeps the origin out of boxes lying elsewhere.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
