#pragma once

#include "PackWriter.h"

namespace assetgen {

// The campaign map's description "Sprite/map_point" under "ui/main/map":
// one hidden slot per stage, 48 ordinary dots and 12 challenge dots named
// "c_" + their stage number (every fifth stage), winding along the map.
void writeCampaignMap(PackWriter& out);

} // namespace assetgen
