/*
 * Prepares an empty inventory for tests of the bag and the item dialogs, with pictures for their
 * buttons and helpers to add guns, tap nodes and read sounds and toasts. SetUp first lets the base
 * build the player state, then writes the pictures, cuts the arrow frames from one of them and
 * finally clears everything the player owns. A test therefore starts from nothing and adds just
 * the items it is about. The game data, the audio engine, the frame cache and the tutorial lock
 * are global, which is why setup and teardown both touch some of them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "InventoryImages.h"
#include "PlayerStateFixture.h"
#include "content/Stats_Guns.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/InputInjector.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frontend/shell/GuideLayer.h"
#include "frontend/toolkit/DialogLayer.h"
#include "frontend/toolkit/ToastNode.h"

namespace testsupport {

// The player state on the boot tables, every setting on and sounds
// recorded, the pictures of the cards and buttons, and the three arrow
// frames of the compare rows.
class InventoryFixture : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        // Comes after the base SetUp, so the values written there cannot replace these.
        for (int& flag : gVar::game_conf) flag = 1;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        // The pictures must be on the search path before the arrow strip is loaded below.
        images_.emplace(std::initializer_list<InventoryImages::Picture>{
            {"ui/bag/star0.png", 180, 300},     {"ui/bag/star1.png", 180, 300},
            {"ui/bag/star2.png", 180, 300},     {"ui/bag/star3.png", 180, 300},
            {"ui/bag/star4.png", 180, 300},     {"ui/bag/black.png", 180, 300},
            {"ui/bag/sell1.png", 180, 50},      {"ui/bag/sell2.png", 180, 50},
            {"ui/bag/equipBtn.png", 180, 50},   {"ui/bag/equipBtned.png", 180, 50},
            {"ui/bag/seleBtn1.png", 180, 36},   {"ui/bag/seleBtn2.png", 180, 36},
            {"ui/bag/wp1.png", 180, 40},        {"ui/bag/wp2.png", 180, 40},
            {"ui/bag/wp3.png", 180, 40},        {"ui/bag/arrow.png", 48, 16},
            {"ui/public/gold.png", 60, 60},     {"ui/public/blank.png", 8, 8},
            {"ui/public/returnBtn.png", 60, 30}, {"ui/public/returnBtned.png", 60, 30},
            {"ui/public/close.png", 40, 40},    {"ui/public/closeed.png", 40, 40},
            {"ui/hero/force.png", 90, 50},      {"ui/hero/forceed.png", 90, 50},
            {"ui/hero/replace.png", 90, 50},    {"ui/hero/replaceed.png", 90, 50},
            {"ui/hero/repla1.png", 90, 50},     {"ui/hero/repla1ed.png", 90, 50},
            {"ui/dialog/bg.png", 450, 260},     {"ui/dialog/confirm.png", 224, 60},
            {"ui/dialog/confirmed.png", 224, 60}, {"ui/dialog/quit.png", 224, 60},
            {"ui/dialog/quited.png", 224, 60},
        });
        // One strip of 48 by 16 holds three frames of 16 by 16: kind 1 starts at x 0, kind 2 at 16
        // and kind 3 at 32.
        engine::Texture2D* arrows = engine::TextureCache::getInstance()->addImage("ui/bag/arrow.png");
        for (int kind = 1; kind <= 3; ++kind) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(arrows, {16.0f * static_cast<float>(kind - 1), 0, 16, 16}),
                arrowFrameName(kind));
        }
        GuideLayer::is_showing = false;
        // Runs after the base has filled the player state, so the starting equipment is wiped as
        // well.
        emptyInventory();
    }

    // No gun, perk or equipped item, hero levels 1, one stage open.
    static void emptyInventory() {
        // -1 marks an empty place. Id, level and star are parallel lists over the same places and
        // are cleared together, so no level is left behind without its gun.
        for (auto* list : {&gVar::guns_id, &gVar::guns_lvl, &gVar::guns_star}) list->fill(-1);
        for (auto& list : gVar::perks) list.fill(-1);
        // Equipped entries point into the inventory, so they have to go along with the items they
        // named.
        for (auto& places : gVar::hero_wp) places.fill(-1);
        gVar::hero_level.fill(1);
        // -1 is a closed stage; setting the first one to 0 opens it.
        gVar::stages.fill(-1);
        gVar::stages[0] = 0;
    }

    void TearDown() override {
        GuideLayer::is_showing = false;
        // Goes before the base teardown, the reverse of the order in SetUp.
        images_.reset();
        PlayerStateFixture::TearDown();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    }

    // Kind 2 gives "arrow0002.png". The zeros are fixed text, so the name has four digits only for
    // kinds 0 to 9.
    static std::string arrowFrameName(int kind) { return "arrow000" + std::to_string(kind) + ".png"; }
    static engine::SpriteFrame* arrowFrame(int kind) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(arrowFrameName(kind));
    }

    // The name of the k-th gun row of a weapon type.
    static std::string gunOfType(int type, int k = 0) {
        // Neither index is checked: the type must exist and must have more than k rows.
        return Stats_Guns::typeAr[static_cast<std::size_t>(type)][static_cast<std::size_t>(k)]->name;
    }
    // Puts a gun into the inventory; answers its slot.
    static int addGun(const std::string& name, int star, int level) {
        // The name is turned into a gun number first, since the inventory stores numbers and not
        // names.
        return gVar::InsertGun(gunId(name), star, level);
    }

    // Call it just before the action under test, so that soundsPlayed() and played() do not report
    // earlier sounds.
    static void clearSounds() { engine::AudioEngine::getInstance()->recording()->clearCalls(); }
    static std::vector<std::string> soundsPlayed() {
        std::vector<std::string> paths;
        // Paths come in the order of the calls, with repeats kept, so a test can check order and
        // count as well.
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
            paths.push_back(call.path);
        return paths;
    }
    // Takes the bare name: "click" is looked up as "sound/UI/click.mp3". It tells whether the
    // sound occurred at all, not when or how often.
    static bool played(const std::string& uiSound) {
        const std::vector<std::string> sounds = soundsPlayed();
        return std::find(sounds.begin(), sounds.end(), "sound/UI/" + uiSound + ".mp3") != sounds.end();
    }

    // Texts of the toasts on the running scene, oldest first (a key the word
    // list lacks shows as itself).
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (engine::Node* child : scene->getChildren())
            if (auto* toast = dynamic_cast<ToastNode*>(child)) texts.push_back(toast->getText());
        return texts;
    }
    template <class T>
    T* onScene() const {
        // The first match among the scene's direct children; null when there is none.
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    static void tap(engine::Node* node) {
        // Checked before the tap so that a failed lookup is reported as such. The failure ends
        // this helper, not the test that called it.
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(node));
    }

private:
    // Optional, because the pictures are written in SetUp and not when the fixture is constructed.
    std::optional<InventoryImages> images_;
};

} // namespace testsupport
