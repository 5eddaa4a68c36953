#include "Packs.h"

namespace assetgen {

void writeMapPack(PackWriter&) {}

} // namespace assetgen
