/*
 * Fills the map table before walking it, then writes each map and its backgrounds, sharing one
 * name set, and finally the extras.
 */
#include "MapExtras.h"
#include "MapPack.h"
#include "Packs.h"
#include "content/Stats_Maps.h"

namespace assetgen {

void writeMapPack(PackWriter& out) {
    Stats_Maps::Init();
    std::set<std::string> backgrounds;
    for (const auto& row : Stats_Maps::itemAr) {
        writeMap(out, *row);
        writeBackgrounds(out, *row, backgrounds);
    }
    writeMapExtras(out);
}

} // namespace assetgen
