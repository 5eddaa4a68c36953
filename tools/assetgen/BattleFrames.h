#pragma once

#include "PackWriter.h"

namespace assetgen {

// Sprite-frame sheets of the battle: effects and particles (one frame per
// tick of their life), joystick thumb, respawn digits, hold-point flags.
void writeBattleFrames(PackWriter& out);

} // namespace assetgen
