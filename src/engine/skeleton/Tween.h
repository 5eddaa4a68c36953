#pragma once

namespace engine::skeleton {

// How a keyframe's values move toward the next keyframe's.
enum class Tween {
    None,       // hold until the next keyframe
    Linear,
    EaseIn,     // quadratic, slow start
    EaseOut,    // quadratic, slow end
    EaseInOut,  // quadratic both ends
};

// Progress 0..1 through a segment mapped to the share of the value change.
float applyTween(Tween tween, float progress);

} // namespace engine::skeleton
