#pragma once

#include "PackWriter.h"

namespace assetgen {

// The arm armatures "Sprite/arm1" (its events end shots and reloads) and
// "arm2" (the same moves, no events), one idle, fire and reload animation
// per arm animation name of the gun table.
void writeFighterArms(PackWriter& out);

} // namespace assetgen
