#pragma once

#include "PackWriter.h"

namespace assetgen {

// The frame sheets some maps animate: street's bounce pads, frigate's sea,
// volcano's lava, and the water drops every map may use.
void writeMapExtras(PackWriter& out);

} // namespace assetgen
