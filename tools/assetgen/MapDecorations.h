#pragma once

#include "PackWriter.h"

namespace assetgen {

// The animated decorations the map descriptions point at (a glowing crack,
// lamps, a beacon, a waterfall, a leak, ripples) and the street's lamp; each
// armature "Sprite/<data>" loops "pai".
void writeMapDecorations(PackWriter& out);

} // namespace assetgen
