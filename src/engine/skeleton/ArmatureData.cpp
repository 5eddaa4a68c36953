/*
 * Finds animations, bones and slots by name through one shared search from the front, where the
 * first match wins. Bones and slots are given as indexes, which the pose code works with; an
 * animation is given as a pointer into its list.
 */
#include "engine/skeleton/ArmatureData.h"

#include <algorithm>

namespace engine::skeleton {
namespace {

template <class Items>
int indexNamed(const Items& items, const std::string& name) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

} // namespace

const AnimationData* ArmatureData::findAnimation(const std::string& animation) const {
    const int index = indexNamed(animations, animation);
    return index < 0 ? nullptr : &animations[static_cast<std::size_t>(index)];
}

int ArmatureData::findBone(const std::string& bone) const { return indexNamed(bones, bone); }

int ArmatureData::findSlot(const std::string& slot) const { return indexNamed(slots, slot); }

} // namespace engine::skeleton
