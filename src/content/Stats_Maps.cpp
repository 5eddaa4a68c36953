/*
 * Keeps the layout of the battle maps as a compile-time table and hands out mutable copies of it.
 * Init walks the key order, and addItem turns a key into a heap-allocated TMap by finding its row
 * and copying the columns across. A lookup by key becomes a position first and then goes through
 * the lookup by position, so both share one fallback to row 0. Init must run before a lookup can
 * give a row, and the pointers handed out stay valid until clear.
 */
#include "content/Stats_Maps.h"

#include <algorithm>

namespace {

// Columns are filled by position and the numbers are all ints, so two swapped values still
// compile. For "guide" the numbers read: description origin 62, 2018; near background 1657 by 894;
// far background 1240 by 730; map 2985 by 2139; play area 1797 by 1076; margins 140, 130 and 120.
struct MapRow {
    std::string_view key, assetName, nearBg, farBg, backdrop, ambience, ragdollEnv;
    int descOriginX, descOriginY;
    int nearBgWidth, nearBgHeight, farBgWidth, farBgHeight;
    int mapWidth, mapHeight, playWidth, playHeight;
    int marginLeft, marginRight, marginBottom;
};

// Row positions are map ids: rows are only ever appended.
// key, asset, near bg, far bg, backdrop, ambience, ragdoll env | desc origin | near bg, far bg sizes |
// map size, play area | margins left, right, bottom
constexpr std::array<MapRow, Stats_Maps::mapCount> kRows{{
    {"guide", "guide", "street1", "street2", "street", "guide", "", 62, 2018, 1657, 894, 1240, 730, 2985, 2139, 1797, 1076, 140, 130, 120},
    {"factory", "factory", "factory1", "factory2", "factory", "factory", "", 72, 1209, 1657, 894, 1240, 730, 3158, 1373, 2874, 1155, 70, 220, 120},
    {"street", "street", "city1", "", "city1", "street", "", 81, 1410, 1657, 894, 1240, 730, 3033, 1403, 3033, 1403, 50, 50, 120},
    {"canyon", "canyon", "canyon1", "canyon2", "canyon", "canyon", "canyon", 80, 1920, 1657, 894, 1240, 730, 3800, 2015, 4195, 2100, 100, 85, 260},
    {"caves", "caves", "caves1", "caves2", "caves", "caves", "", 326, 1395, 1657, 894, 1240, 730, 3407, 1629, 3418, 1631, 275, 292, 100},
    {"forest", "forest", "forest1", "forest2", "forest", "forest", "", 61, 1590, 1657, 894, 1240, 730, 3849, 1636, 3860, 1637, 50, 105, 200},
    {"cavesb", "cavesb", "cavern1", "cavern2", "cavern", "cavesb", "", 142, 996, 1657, 894, 1240, 730, 4022, 1003, 4022, 1003, 142, 142, 0},
    {"cqc", "cqc", "", "", "", "cqc", "cqc", 445, 840, 1462, 10000, 0, 0, 2487, 935, 1744, 771, 438, 304, 120},
    {"frigate", "frigate", "", "", "frigate", "frigate", "frigate", -4, 1176, 0, 0, 0, 0, 3596, 1182, 3590, 1119, 150, 150, 100},
    {"construction", "construction", "construction1", "construction2", "construction", "construction", "", 60, 1549, 1657, 894, 1240, 730, 3402, 1644, 3280, 1369, 61, 61, 100},
    {"junkyard", "junkyard", "junkyard1", "junkyard2", "junkyard", "junkyard", "", 159, 1455, 1657, 894, 1240, 730, 3186, 1496, 2873, 1381, 156, 156, 80},
    {"temple", "temple", "temple1", "temple2", "temple", "temple", "", 96, 1409, 1657, 894, 1240, 730, 3034, 1487, 3003, 1412, 100, 188, 100},
    {"volcano", "volcano", "volcano1", "volcano2", "volcano", "volcano", "", 190, 1620, 8285, 4470, 6200, 3650, 3101, 1616, 2874, 1426, 165, 61, 50},
    {"gorge", "gorge", "gorge1", "gorge2", "gorge", "gorge", "canyon", -38, 1276, 1657, 894, 1240, 730, 3458, 1276, 3013, 1155, 20, 480, 120},
}};

// Derives the key order from the rows at compile time, so a position in mapOrder is also the
// position in kRows.
constexpr std::array<std::string_view, Stats_Maps::mapCount> keysOf(const std::array<MapRow, Stats_Maps::mapCount>& rows) {
    std::array<std::string_view, Stats_Maps::mapCount> keys{};
    std::transform(rows.begin(), rows.end(), keys.begin(), [](const MapRow& row) { return row.key; });
    return keys;
}

// Copies every column except the key, which addItem sets. A column added to MapRow must be copied
// here too, or the map keeps the TMap default for it.
void fill(TMap& map, const MapRow& row) {
    map.assetName = row.assetName;
    map.nearBg = row.nearBg;
    map.farBg = row.farBg;
    map.backdrop = row.backdrop;
    map.ambience = row.ambience;
    map.ragdollEnv = row.ragdollEnv;
    map.descOriginX = row.descOriginX;
    map.descOriginY = row.descOriginY;
    map.nearBgWidth = row.nearBgWidth;
    map.nearBgHeight = row.nearBgHeight;
    map.farBgWidth = row.farBgWidth;
    map.farBgHeight = row.farBgHeight;
    map.mapWidth = row.mapWidth;
    map.mapHeight = row.mapHeight;
    map.playWidth = row.playWidth;
    map.playHeight = row.playHeight;
    map.marginLeft = row.marginLeft;
    map.marginRight = row.marginRight;
    map.marginBottom = row.marginBottom;
}

// Gives -1 for a key no row has: addItem tests for it, and getMap passes it on to getItemAt, which
// turns it into row 0.
int indexOf(const std::string& key) {
    const auto found = std::find(Stats_Maps::mapOrder.begin(), Stats_Maps::mapOrder.end(), key);
    return found == Stats_Maps::mapOrder.end() ? -1 : static_cast<int>(found - Stats_Maps::mapOrder.begin());
}

} // namespace

// constinit rejects a run-time initialisation, so other static initialisers can already read the
// order.
constinit const std::array<std::string_view, Stats_Maps::mapCount> Stats_Maps::mapOrder = keysOf(kRows);
std::vector<std::unique_ptr<TMap>> Stats_Maps::itemAr;

void Stats_Maps::Init() {
    if (!itemAr.empty()) return;
    for (const std::string_view key : mapOrder) itemAr.push_back(addItem(std::string(key)));
}

std::unique_ptr<TMap> Stats_Maps::addItem(const std::string& key) {
    auto map = std::make_unique<TMap>();
    map->key = key;
    const int index = indexOf(key);
    if (index >= 0) fill(*map, kRows[static_cast<std::size_t>(index)]);
    return map;
}

TMap* Stats_Maps::getMap(const std::string& key) {
    return getItemAt(indexOf(key));
}

TMap* Stats_Maps::getItemAt(int index) {
    if (itemAr.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= itemAr.size()) index = 0;
    return itemAr[static_cast<std::size_t>(index)].get();
}

void Stats_Maps::clear() {
    // Frees the rows, so pointers from getMap and getItemAt dangle afterwards. The next Init
    // copies fresh rows from kRows, which drops changes written to the old ones.
    itemAr.clear();
}
