#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "content/Stats_Missions.h"
#include "core/SD.h"
#include "engine/FileUtils.h"
#include "frontend/shell/EntryScene.h"

namespace testsupport {

// glibc starts lrand48 from an all-zero state (its first draw is 0);
// seeding with zeros puts the generator back where a fresh process has it.
inline void resetToProcessStartDraws() {
    unsigned short state[3] = {0, 0, 0};
    seed48(state);
}

// The run-time data and the content tables in the boot chain's order.
inline void buildBootTables() {
    SD::Init();
    EntryScene::buildContentTables();
}

// Puts the game's assets in front of the search paths for one scope, so
// the text dictionaries (villain names) are found.
class GameAssetsInPath {
public:
    GameAssetsInPath() : saved_(engine::FileUtils::getInstance()->getSearchPaths()) {
        engine::FileUtils::getInstance()->addSearchPath(GAME_ASSETS_DIR, true);
    }
    ~GameAssetsInPath() { engine::FileUtils::getInstance()->setSearchPaths(saved_); }
    GameAssetsInPath(const GameAssetsInPath&) = delete;
    GameAssetsInPath& operator=(const GameAssetsInPath&) = delete;

private:
    std::vector<std::string> saved_;
};

} // namespace testsupport
