#pragma once

#include <string>

#include "engine/skeleton/Transform.h"

namespace engine::skeleton {

// A bone of the setup pose; `setup` is relative to the parent bone (or to the
// armature for a root bone).
struct BoneData {
    std::string name;
    std::string parent;
    Transform setup;
};

} // namespace engine::skeleton
