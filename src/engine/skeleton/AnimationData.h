#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/SlotTimeline.h"

namespace engine::skeleton {

// One named animation of an armature. Frames count at the armature's frame
// rate; a play head runs from frame 0 to `duration`.
struct AnimationData {
    struct Event {
        enum class Kind { Frame, Sound };

        float frame = 0;
        Kind kind = Kind::Frame;
        std::string name;
    };

    std::string name;
    float duration = 0;
    // Loops played when the caller does not say; 0 loops for ever.
    int playTimes = 1;
    // Seconds, when the caller does not say.
    float fadeInTime = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotTimeline> slotTimelines;
    // Ascending frames; events on one frame keep their authored order.
    std::vector<Event> events;

    const BoneTimeline* findBoneTimeline(const std::string& bone) const;
    const SlotTimeline* findSlotTimeline(const std::string& slot) const;
};

} // namespace engine::skeleton
