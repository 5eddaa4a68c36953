#pragma once

#include "PackWriter.h"

namespace assetgen {

// The sprite-frame lists of the screens around the battles: the inventory's
// compare arrows, the stage panel's reward slot, the campaign map's selection
// marker, the line-up's cards and class captions, the result's drop cards.
void writeFrontFrames(PackWriter& out);

} // namespace assetgen
