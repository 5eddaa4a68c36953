#include "Packs.h"

namespace assetgen {

void writeFighterPack(PackWriter&) {}

} // namespace assetgen
