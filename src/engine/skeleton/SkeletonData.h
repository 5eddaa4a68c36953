#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/ArmatureData.h"

namespace engine::skeleton {

// The contents of one skeleton file: a set of armatures.
struct SkeletonData {
    std::string name;
    std::vector<ArmatureData> armatures;

    const ArmatureData* findArmature(const std::string& armature) const;
};

} // namespace engine::skeleton
