#pragma once

#include <optional>
#include <string>

#include "Rgba.h"

namespace assetgen {

// The collision image's material colours by the names the layout texts use.
class GroundColours {
public:
    static constexpr Rgba terrain{255, 0, 0};

    // Empty for an unknown name.
    static std::optional<Rgba> byName(const std::string& name);
    // Solid for fighters: they stand on it and walls of it stop them.
    static bool solidForFighters(Rgba colour);
};

} // namespace assetgen
