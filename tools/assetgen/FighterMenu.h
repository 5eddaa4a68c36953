#pragma once

#include "PackWriter.h"

namespace assetgen {

// The menu figure "Sprite/UnitMCMenu" (data "UnitMCMeu"): one armature with
// the arms in it, holster children, and the condition and hiring poses.
void writeFighterMenu(PackWriter& out);

} // namespace assetgen
