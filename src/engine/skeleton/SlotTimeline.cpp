#include "engine/skeleton/SlotTimeline.h"

#include <algorithm>

namespace engine::skeleton {
namespace {

// Keys sit on whole frames while the play head accumulates float steps.
constexpr float kFrameEpsilon = 1e-4f;

} // namespace

const SlotTimeline::Key& SlotTimeline::sample(float frame) const {
    auto next = std::upper_bound(keys.begin(), keys.end(), frame + kFrameEpsilon,
                                 [](float f, const Key& key) { return f < key.frame; });
    return next == keys.begin() ? keys.front() : *(next - 1);
}

} // namespace engine::skeleton
