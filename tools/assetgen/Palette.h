#pragma once

#include <string>

#include "Rgba.h"

namespace assetgen {

// The flat colours one map's pictures are drawn in.
struct Palette {
    Rgba skyTop;
    Rgba skyLow;
    Rgba terrain;
    Rgba terrainDark;
    Rgba edge;
    Rgba backWall;  // behind the play in back.png; clear for open-air maps
    Rgba hills;     // background silhouettes

    // The palette of that name; an unknown name gets the first one.
    static const Palette& byName(const std::string& name);
};

} // namespace assetgen
