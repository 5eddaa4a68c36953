#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One battle map: the names of its pictures and the layout numbers the
// camera, the collision image, the map description and the projectiles use.
// Rows are shared and mutable: the camera and one tutorial step write to the
// current row, and the change stays for the rest of the process.
struct TMap {
    std::string key;
    std::string assetName;  // "arena/map/<name>/...", "Sprite/<name>_point"
    std::string nearBg;     // "arena/bg/<name>.png/.plist"; empty: none
    std::string farBg;      // as nearBg
    std::string backdrop;   // "arena/sky/<name>.png"; empty: none
    std::string ambience;   // key of the map's ambience particles
    std::string ragdollEnv; // corpse physics environment; empty: none
    int descOriginX = 0;
    int descOriginY = 0;
    int nearBgWidth = 0;
    int nearBgHeight = 0;
    int farBgWidth = 0;
    int farBgHeight = 0;
    int mapWidth = 0; // also the collision image's size
    int mapHeight = 0;
    int playWidth = 0; // projectiles leaving the play area are removed
    int playHeight = 0;
    int marginLeft = 0; // map pixels the camera never shows
    int marginRight = 0;
    int marginBottom = 120;
};

// The table of the fourteen battle maps. A row's position is its map id.
class Stats_Maps {
public:
    Stats_Maps() = delete;

    static constexpr std::size_t mapCount = 14;
    static const std::array<std::string_view, mapCount> mapOrder;
    static std::vector<std::unique_ptr<TMap>> itemAr;

    // Builds one row per key of mapOrder, in order. The table is built once:
    // a later call keeps the rows (and every pointer into them).
    static void Init();
    // A row for the key; an unknown key gives only the key and the defaults.
    static std::unique_ptr<TMap> addItem(const std::string& key);
    // The row of the key, or the "guide" row for an unknown key; null only
    // before Init.
    static TMap* getMap(const std::string& key);
    // The row at a stored index; a bad index gives the "guide" row too.
    static TMap* getItemAt(int index);
    static void clear();
};
