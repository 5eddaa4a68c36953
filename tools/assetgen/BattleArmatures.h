#pragma once

#include "PackWriter.h"

namespace assetgen {

// The armatures a battle loads besides the fighters and the maps: the start
// banner, the turret and the sentry, pickup items, radar markers, pickup
// rings and the tutorial map's decorations.
void writeBattleArmatures(PackWriter& out);

} // namespace assetgen
