#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/Transform.h"
#include "engine/skeleton/Tween.h"

namespace engine::skeleton {

// Keyframes moving one bone away from its setup pose: positions and skews
// are added to the setup values, scales multiply them.
struct BoneTimeline {
    struct Key {
        float frame = 0;
        Transform offset;
        // Shapes the way from this key to the next.
        Tween tween = Tween::Linear;
    };

    std::string bone;
    // Ascending frames, at least one.
    std::vector<Key> keys;

    // The offset at `frame`; before the first key and after the last the
    // nearest key holds.
    Transform sample(float frame) const;
};

} // namespace engine::skeleton
