#pragma once

#include "PackWriter.h"

namespace assetgen {

// The single pictures of the screens around the battles: the start-up and
// home scenes, their pages, dialogs and the tutorial's talk panels.
void writeFrontPictures(PackWriter& out);

} // namespace assetgen
