#pragma once

#include <string>
#include <vector>

namespace engine::skeleton {

// Keyframes switching one slot's display and visibility; each key holds
// until the next.
struct SlotTimeline {
    struct Key {
        float frame = 0;
        // -1 shows nothing.
        int displayIndex = 0;
        bool visible = true;
    };

    std::string slot;
    // Ascending frames, at least one.
    std::vector<Key> keys;

    // The key in force at `frame`; the first key before it starts.
    const Key& sample(float frame) const;
};

} // namespace engine::skeleton
