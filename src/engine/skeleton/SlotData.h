#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/DisplayData.h"

namespace engine::skeleton {

// A slot of the setup pose, in draw order within its armature.
struct SlotData {
    std::string name;
    std::string bone;
    std::vector<DisplayData> displays;
    // -1 shows nothing.
    int displayIndex = 0;
};

} // namespace engine::skeleton
