#pragma once

#include <vector>

#include "PackWriter.h"

namespace assetgen {

// The labels' TrueType font: every printable ASCII character is the same
// plain box, 600 units wide, as the stand-in renderer measures them.
void writeLabelFont(PackWriter& out);

// The font file's bytes, for tests.
std::vector<unsigned char> labelFontBytes();

} // namespace assetgen
