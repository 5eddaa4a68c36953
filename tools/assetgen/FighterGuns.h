#pragma once

#include <vector>

#include "PackWriter.h"

namespace assetgen {

// The gun armatures "Sprite/gun" (hands, holsters, carried flags) and
// "Sprite/gun1" (previews), and the part and clip overlay frames.
void writeFighterGuns(PackWriter& out);

// Every gun name the fighter can hold, in gun table order.
const std::vector<const char*>& heldGunNames();

// A grey gun for default displays.
Picture gunSilhouette();

} // namespace assetgen
