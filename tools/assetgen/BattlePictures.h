#pragma once

#include <vector>

#include "PackWriter.h"

namespace assetgen {

// The single pictures of a battle: HUD and controls, class, killstreak and
// mode badges, pickup and flag stands, the pause layer and the end banner.
void writeBattlePictures(PackWriter& out);

// The game modes' and the hero classes' keys, as their badges are named.
const std::vector<const char*>& gameModeKeys();
const std::vector<const char*>& classKeys();

} // namespace assetgen
