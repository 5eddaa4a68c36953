/*
 * Finds an armature by name, first match first, and returns a pointer into the list that holds it,
 * or null.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

namespace engine::skeleton {

const ArmatureData* SkeletonData::findArmature(const std::string& armature) const {
    auto it = std::find_if(armatures.begin(), armatures.end(),
                           [&](const ArmatureData& data) { return data.name == armature; });
    return it == armatures.end() ? nullptr : &*it;
}

} // namespace engine::skeleton
