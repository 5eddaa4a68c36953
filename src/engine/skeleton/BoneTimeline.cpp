/*
 * Turns keyframes into one offset for a given frame by blending the two keys around it, shaped by
 * the earlier key's tween.
 */
#include "engine/skeleton/BoneTimeline.h"

#include <algorithm>

namespace engine::skeleton {
namespace {

float mix(float from, float to, float share) { return from + (to - from) * share; }

Transform mix(const Transform& from, const Transform& to, float share) {
    return {mix(from.x, to.x, share),           mix(from.y, to.y, share),
            mix(from.skewX, to.skewX, share),   mix(from.skewY, to.skewY, share),
            mix(from.scaleX, to.scaleX, share), mix(from.scaleY, to.scaleY, share)};
}

} // namespace

Transform BoneTimeline::sample(float frame) const {
    if (keys.empty()) return {};
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const Key& key) { return f < key.frame; });
    if (next == keys.begin()) return keys.front().offset;
    if (next == keys.end()) return keys.back().offset;
    // The next key lies strictly after the frame and this one at or before it, so the divisor is
    // above zero. Keys at 0 and 10 give progress 0.4 at frame 4.
    const Key& key = *(next - 1);
    const float progress = (frame - key.frame) / (next->frame - key.frame);
    return mix(key.offset, next->offset, applyTween(key.tween, progress));
}

} // namespace engine::skeleton
