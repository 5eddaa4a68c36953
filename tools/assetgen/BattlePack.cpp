#include "Packs.h"

namespace assetgen {

void writeBattlePack(PackWriter&) {}

} // namespace assetgen
