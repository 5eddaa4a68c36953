#pragma once

#include "PackWriter.h"

namespace assetgen {

// The skeletal animations of the screens around the battles: the perk icons,
// the login title, the loot box's chests and the slot machine's cabinet and
// reels.
void writeFrontArmatures(PackWriter& out);

} // namespace assetgen
