#pragma once

#include "PackWriter.h"

namespace assetgen {

// The single pictures of a battle: HUD and controls, class, killstreak and
// mode badges, pickup and flag stands, the pause layer and the end banner.
void writeBattlePictures(PackWriter& out);

} // namespace assetgen
