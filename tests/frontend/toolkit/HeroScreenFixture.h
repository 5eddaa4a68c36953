/*
 * Builds the world a hero screen needs before it can be tested: a player state on the boot tables,
 * picture files written on the spot, and a generated skeleton whose animation names stand for the
 * perks. A test derives from the fixture, adds its page to the inherited scene, taps nodes and
 * then reads back toasts, icon animations and stored settings. The player state has to exist
 * before the game data is filled in, and the perk tables before the skeleton is written from them.
 * TearDown undoes this in reverse, because the skeleton factory and the game data are global and
 * outlive a single test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/GunInfo.h"
// (before the player-state fixture, whose store holds gun records)
#include "PlayerStateFixture.h"
#include "ToolkitFixture.h"
#include "content/Stats_Perks.h"
#include "core/gVar.h"
#include "engine/FileUtils.h"
#include "engine/InputInjector.h"
#include "engine/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "frontend/toolkit/ToastNode.h"

namespace testsupport {

// A first-run player state on the boot tables, in a stored-settings file of
// its own, the toolkit's pictures and a "Sprite/perks" skeleton with one
// animation per perk key (and "lock0", "none"), so an icon tells what it plays.
class HeroScreenFixture : public ToolkitFixture {
protected:
    static void SetUpTestSuite() { buildBootTables(); }

    // The order matters: state_ is in place before the game data is written, and the heroes are
    // rebuilt from that data afterwards. The fixed srand48 seed makes draws from that generator
    // repeat from run to run.
    void SetUp() override {
        ToolkitFixture::SetUp();
        state_.emplace();
        gVar::InitFirstGameData();
        for (int h = 0; h < gVar::heroCount; ++h) gVar::rebuildHero(h);
        srand48(1);
        writePictures();
        loadPerkIcons();
    }

    void TearDown() override {
        // The factory is a singleton, so its "perks" skeleton would otherwise still be loaded when
        // the next test loads its own.
        engine::skeleton::SkeletonFactory::getInstance()->reset();
        state_.reset();
        ToolkitFixture::TearDown();
    }

    const std::string& settingsPath() const { return state_->settingsPath(); }
    static std::string storedOnDisk(const std::string& key) { return PlayerStateScope::storedOnDisk(key); }

    // A failed ASSERT leaves only this helper, not the calling test, so the caller runs on after a
    // missing node or a refused tap.
    static void tap(const engine::Node* root, const std::string& name) {
        engine::Node* node = root->findDescendantByName(name);
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(node)) << name;
    }

    // The toasts on the running scene, oldest first.
    std::vector<std::string> toastTexts() const {
        // Looks at direct children of the scene only; a toast nested deeper is not reported.
        std::vector<std::string> texts;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* toast = dynamic_cast<ToastNode*>(child)) texts.push_back(toast->getText());
        }
        return texts;
    }

    // Gives the name of the last animation started, or a readable marker when the node is null or
    // no armature, so a failing comparison explains itself.
    static std::string playing(const engine::Node* icon) {
        auto* armature = dynamic_cast<const engine::skeleton::Armature*>(icon);
        return armature ? armature->getAnimation()->getLastAnimationName() : "(not an icon)";
    }

    // Returns the first direct child of type T, or null. With two dialogs of one type on the scene
    // it reports the one earlier in the child list.
    template <class T>
    T* onScene() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

private:
    struct Picture {
        const char* name;
        int width, height;
    };

    // Sized so buttons can be tapped and laid side by side without overlap.
    void writePictures() const {
        static const Picture kPictures[] = {
            {"ui/battle/status0.png", 40, 40},        {"ui/battle/status1.png", 40, 40},
            {"ui/battle/status2.png", 40, 40},        {"ui/dialog/status/bg.png", 480, 260},
            {"ui/dialog/status/btn.png", 200, 60},    {"ui/public/close.png", 40, 40},
            {"ui/public/closeed.png", 40, 40},        {"ui/dialog/skill/bg.png", 450, 260},
            {"ui/dialog/skill/5.png", 200, 200},      {"ui/dialog/skill/15.png", 200, 200},
            {"ui/dialog/skill/25.png", 200, 200},     {"ui/dialog/skill/confirm.png", 224, 60},
            {"ui/dialog/skill/confirmed.png", 224, 60}, {"ui/dialog/skill/confirm2.png", 224, 60},
            {"ui/dialog/skill/confirm2ed.png", 224, 60}, {"ui/dialog/skill/title1.png", 300, 40},
            {"ui/dialog/skill/title2.png", 300, 40},  {"ui/dialog/resource/confirm.png", 224, 60},
            {"ui/dialog/resource/confirmed.png", 224, 60},
        };
        for (const Picture& picture : kPictures) {
            // The names carry subfolders, which must exist before the picture can be written.
            std::filesystem::create_directories(std::filesystem::path(pictures_.pathOf(picture.name)).parent_path());
            EXPECT_FALSE(pictures_.writePng(picture.name, picture.width, picture.height).empty()) << picture.name;
        }
        // Passing true puts this folder at the front of the search order, so these pictures win
        // over others of the same name.
        engine::FileUtils::getInstance()->addSearchPath(pictures_.pathOf(""), true);
    }

    void loadPerkIcons() {
        const std::string path = perkIcons_.pathOf("perks.xml");
        std::ofstream file(path);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skeleton name=\"perks\" frameRate=\"24\">\n"
             << "<armature name=\"Sprite/perks\"><bone name=\"root\"/>\n";
        // A set, so a perk key that occurs in several rows still gives one animation of that name.
        std::set<std::string> names = {"lock0", "none"};
        for (const auto& row : Stats_Perks::itemAr) {
            names.insert(row->key);
            // Each key gets two animations, plain and with a leading underscore, so a test can
            // tell which form an icon asked for.
            names.insert("_" + row->key);
        }
        for (const std::string& name : names)
            file << "<animation name=\"" << name << "\" duration=\"1\" playTimes=\"0\"/>\n";
        file << "</armature>\n</skeleton>\n";
        // Closing flushes the text to disk; the loader on the next line reads the file by its
        // path.
        file.close();
        ASSERT_TRUE(engine::skeleton::SkeletonFactory::getInstance()->loadSkeletonData(path, "perks"));
    }

    // Optional, so the state can be built after the base SetUp and dropped before the base
    // TearDown.
    std::optional<PlayerStateScope> state_;
    TempImageDir perkIcons_;
    TempImageDir pictures_;
};

} // namespace testsupport
