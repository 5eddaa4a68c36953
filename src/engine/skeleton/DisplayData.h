#pragma once

#include <string>

#include "engine/Types.h"
#include "engine/skeleton/Transform.h"

namespace engine::skeleton {

// One entry of a slot's display list: a picture (an atlas region of the same
// name) or a child armature (an armature of the same name), placed by its
// own offset inside the slot.
struct DisplayData {
    enum class Type { Image, Armature };

    Type type = Type::Image;
    std::string name;
    Transform offset;
    // Anchor of a picture, in its own size (0.5, 0.5 is the centre).
    Vec2 pivot{0.5f, 0.5f};
};

} // namespace engine::skeleton
