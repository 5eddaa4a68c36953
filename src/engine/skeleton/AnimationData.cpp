/*
 * Resolves the timeline that moves a given bone or slot by scanning the animation's lists from the
 * front. The first match wins, and the pointer leads into the list, so it holds only while that
 * list is unchanged.
 */
#include "engine/skeleton/AnimationData.h"

#include <algorithm>

namespace engine::skeleton {

const BoneTimeline* AnimationData::findBoneTimeline(const std::string& bone) const {
    auto it = std::find_if(boneTimelines.begin(), boneTimelines.end(),
                           [&](const BoneTimeline& timeline) { return timeline.bone == bone; });
    return it == boneTimelines.end() ? nullptr : &*it;
}

const SlotTimeline* AnimationData::findSlotTimeline(const std::string& slot) const {
    auto it = std::find_if(slotTimelines.begin(), slotTimelines.end(),
                           [&](const SlotTimeline& timeline) { return timeline.slot == slot; });
    return it == slotTimelines.end() ? nullptr : &*it;
}

} // namespace engine::skeleton
