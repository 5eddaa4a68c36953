#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "PlayerStateReset.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Info.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/Stats_Perks.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

namespace testsupport {

// glibc starts lrand48 from an all-zero state (its first draw is 0);
// seeding with zeros puts the generator back where a fresh process has it.
inline void resetToProcessStartDraws() {
    unsigned short state[3] = {0, 0, 0};
    seed48(state);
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

// The run-time data and the content tables in the boot chain's order.
inline void buildBootTables() {
    const GameAssetsInPath assets;
    SD::Init();
    Stats_Misc::Init();
    Stats_Guns::Init();
    Stats_Maps::Init();
    Stats_Perks::Init();
    Stats_Info::Init();
    Stats_Classes::Init();
    Stats_Missions::Init();
}

// For one scope: the player state at its defaults, the run-time data reset
// and the stored settings in a fresh file of their own.
class PlayerStateScope {
public:
    PlayerStateScope() {
        std::string pattern = (std::filesystem::temp_directory_path() / "player-state-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        dir_ = pattern;
        settingsPath_ = (dir_ / "UserDefault.xml").string();
        resetState();
        engine::UserDefault::getInstance()->setFilePath(settingsPath_);
    }
    ~PlayerStateScope() {
        resetState();
        engine::UserDefault::getInstance()->reset();
        std::filesystem::remove_all(dir_);
    }
    PlayerStateScope(const PlayerStateScope&) = delete;
    PlayerStateScope& operator=(const PlayerStateScope&) = delete;

    static void resetState() {
        clearPlayerState();
        SD::Init();
    }

    // What a later run would read: the file on disk, not the values in memory.
    static std::string storedOnDisk(const std::string& key) {
        auto* settings = engine::UserDefault::getInstance();
        const std::string path = settings->getFilePath();
        settings->setFilePath(path);
        return settings->getStringForKey(key);
    }

    const std::string& settingsPath() const { return settingsPath_; }

private:
    std::filesystem::path dir_;
    std::string settingsPath_;
};

// Boot tables built once per suite; per test the game's assets in the
// search paths, the player state at its defaults in a fresh stored-settings
// file and the random source seeded.
class PlayerStateFixture : public EngineFixture {
protected:
    static void SetUpTestSuite() { buildBootTables(); }

    void SetUp() override {
        EngineFixture::SetUp();
        useGameAssets();
        state_.emplace();
        settingsPath = state_->settingsPath();
        srand48(1);
    }

    void TearDown() override {
        state_.reset();
        EngineFixture::TearDown();
    }

    static void resetState() { PlayerStateScope::resetState(); }

    // Starts from a copy of a fixture under tests/fixtures/savegame.
    void useSavedGame(const std::string& name) {
        const std::filesystem::path fixture = std::filesystem::path(GAME_TEST_FIXTURES) / "savegame" / name;
        std::filesystem::copy_file(fixture, settingsPath, std::filesystem::copy_options::overwrite_existing);
        engine::UserDefault::getInstance()->setFilePath(settingsPath);
    }

    static std::string storedOnDisk(const std::string& key) { return PlayerStateScope::storedOnDisk(key); }

    // Every entry of a stored-settings file, as a later run would read it.
    static std::map<std::string, std::string> readSettingsFile(const std::string& path) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(path.c_str()));
        std::map<std::string, std::string> entries;
        for (const pugi::xml_node entry : doc.child("userDefault").children("entry")) {
            entries[entry.attribute("key").value()] = entry.text().get();
        }
        return entries;
    }

    static std::string stored(const std::string& key) {
        return engine::UserDefault::getInstance()->getStringForKey(key);
    }

    // "v|" repeated for each value.
    static std::string listText(const std::vector<int>& values) {
        std::string text;
        for (const int value : values) text += std::to_string(value) + "|";
        return text;
    }

    static std::string repeated(int value, int count) {
        return listText(std::vector<int>(static_cast<std::size_t>(count), value));
    }

    static int gunId(const std::string& name) { return Stats_Guns::getItemOb(name)->index; }

    std::string settingsPath;

private:
    std::optional<PlayerStateScope> state_;
};

// For one scope, outside the fixture: a first-run player state saved to a
// stored-settings file of its own, on the boot tables.
class FreshPlayerState {
public:
    FreshPlayerState() {
        buildBootTables();
        PlayerStateScope::resetState();
        gVar::InitFirstGameData();
    }

    // What the state saved under key, as the file holds it.
    std::string saved(const std::string& key) const { return PlayerStateScope::storedOnDisk(key); }

private:
    PlayerStateScope scope_;
};

} // namespace testsupport
