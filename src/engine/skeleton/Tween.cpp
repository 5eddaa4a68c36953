/*
 * Maps progress through a segment to a share of the change.
 */
#include "engine/skeleton/Tween.h"

namespace engine::skeleton {

float applyTween(Tween tween, float t) {
    switch (tween) {
    case Tween::None:
        return 0;
    case Tween::Linear:
        return t;
    case Tween::EaseIn:
        return t * t;
    case Tween::EaseOut:
        return t * (2 - t);
    case Tween::EaseInOut:
        // The halves meet at 0.5; 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

} // namespace engine::skeleton
