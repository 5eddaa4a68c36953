#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/SlotData.h"

namespace engine::skeleton {

// Everything needed to build one armature.
struct ArmatureData {
    std::string name;
    // Frames per second of every animation.
    float frameRate = 24;
    // A parent always comes before its children.
    std::vector<BoneData> bones;
    // Draw order, back to front.
    std::vector<SlotData> slots;
    std::vector<AnimationData> animations;

    const AnimationData* findAnimation(const std::string& animation) const;
    // -1 when there is no such bone or slot.
    int findBone(const std::string& bone) const;
    int findSlot(const std::string& slot) const;
};

} // namespace engine::skeleton
