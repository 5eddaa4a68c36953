#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Perks.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

namespace testsupport {

// Content tables built once, the player state at its defaults, the run-time
// data emptied and the stored settings in a fresh temporary file per test.
class PlayerStateFixture : public EngineFixture {
protected:
    static void SetUpTestSuite() {
        Stats_Misc::Init();
        Stats_Guns::Init();
        Stats_Perks::Init();
        Stats_Classes::Init();
    }

    void SetUp() override {
        EngineFixture::SetUp();
        useGameAssets();
        std::string pattern = (std::filesystem::temp_directory_path() / "gvar-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        settingsPath = (dir_ / "UserDefault.xml").string();
        resetState();
        engine::UserDefault::getInstance()->setFilePath(settingsPath);
        srand48(1);
    }

    void TearDown() override {
        resetState();
        engine::UserDefault::getInstance()->reset();
        std::filesystem::remove_all(dir_);
        EngineFixture::TearDown();
    }

    static void resetState() {
        gVar::reset();
        SD::storeItems.clear();
        SD::storeOrder.clear();
        SD::squad.clear();
        SD::bpClasses.clear();
        SD::curStage = 0;
        SD::Init();
    }

    // Starts from a copy of a fixture under tests/fixtures/savegame.
    void useSavedGame(const std::string& name) {
        const std::filesystem::path fixture = std::filesystem::path(GAME_TEST_FIXTURES) / "savegame" / name;
        std::filesystem::copy_file(fixture, settingsPath, std::filesystem::copy_options::overwrite_existing);
        engine::UserDefault::getInstance()->setFilePath(settingsPath);
    }

    // What a later run would read: the file on disk, not the values in memory.
    static std::string storedOnDisk(const std::string& key) {
        auto* settings = engine::UserDefault::getInstance();
        const std::string path = settings->getFilePath();
        settings->setFilePath(path);
        return settings->getStringForKey(key);
    }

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
    std::filesystem::path dir_;
};

} // namespace testsupport
