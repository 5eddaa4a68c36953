#pragma once

#include "PackWriter.h"

namespace assetgen {

// The text dictionaries keyed by the content tables' gun names and perk keys,
// and the parts of random squad names. The tables must be loaded.
void writeConfTexts(PackWriter& out);

} // namespace assetgen
