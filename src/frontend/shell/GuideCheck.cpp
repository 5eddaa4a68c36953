/*
 * Picks the tutorial step file that suits the number of open stages and plays it in an overlay on
 * the running scene. The Run hooks check the release flag or the stored tutorial flags, ask one of
 * the guide functions for a file name where the choice depends on progress, and pass it to play,
 * which builds the GuideLayer. Choosing a file is not a pure query: missionGuide and battleGuide
 * also change gold, heroes or line-ups in gVar so that the player's state fits the script.
 */
#include "frontend/shell/GuideCheck.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Guns.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "frontend/shell/GuideLayer.h"
#include "frontend/shell/HomeScene.h"

namespace {

const char* const kAk12 = "AK12";
// Tutorial flags of gVar::guide_story.
constexpr std::size_t kChatFlag = 4;
constexpr std::size_t kArenaFlag = 8;
// Open stage counts with a battle tutorial.
constexpr std::array<int, 6> kFightStages{1, 2, 3, 4, 7, 8};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A negative entry in guns_id marks a free slot. The range tests come first because at() turns a
// negative slot into a huge index.
bool validSlot(int slot) { return slot >= 0 && slot < gVar::gunSlotCount && gVar::guns_id[at(slot)] >= 0; }

// The row of the gun in an inventory slot; null for a free or bad slot.
const Stats_Guns* gunAt(int slot) {
    if (!validSlot(slot)) return nullptr;
    const int id = gVar::guns_id[at(slot)];
    if (id >= static_cast<int>(Stats_Guns::itemAr.size())) return nullptr;
    return Stats_Guns::itemAr[at(id)].get();
}

int primaryGunSlot() { return gVar::hero_wp[0][gVar::wpPrimary]; }

bool equippedByAnyHero(int slot) {
    return std::any_of(gVar::hero_wp.begin(), gVar::hero_wp.end(), [slot](const auto& places) {
        return places[gVar::wpPrimary] == slot || places[gVar::wpSecondary] == slot;
    });
}

// An AK12 rifle in the inventory that no hero carries, while hero 0's
// primary gun is not an AK12.
bool spareAk12ToEquip() {
    const Stats_Guns* primary = gunAt(primaryGunSlot());
    if (primary && primary->name == kAk12) return false;
    for (int slot = 0; slot < gVar::gunSlotCount; ++slot) {
        const Stats_Guns* gun = gunAt(slot);
        if (gun && gun->name == kAk12 && gun->type == GuideCheck::kRifleType && !equippedByAnyHero(slot)) return true;
    }
    return false;
}

// The level must equal kUpgradedLevel exactly, so a gun of level 3 does not count. The primary gun
// is tested on its own because its slot may lie beyond the searched ones.
bool hasUpgradedGun() {
    const auto upgraded = [](int slot) {
        return validSlot(slot) && gVar::guns_lvl[at(slot)] == GuideCheck::kUpgradedLevel;
    };
    if (upgraded(primaryGunSlot())) return true;
    for (int slot = 0; slot < GuideCheck::kUpgradeSearchSlots; ++slot)
        if (upgraded(slot)) return true;
    return false;
}

std::string stageFile(int stages, const std::string& suffix) {
    return "guideStage" + std::to_string(stages) + suffix + ".xml";
}

void emptyLineUp(int row) { gVar::array_list[at(row)].fill(0); }

// Adds an overlay playing the file to the running scene; a file without
// steps shows nothing.
void play(const std::string& file, bool onHome, Game* game) {
    if (file.empty()) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    GuideLayer* layer = GuideLayer::Create();
    if (!layer) return;
    layer->showGuide(file);
    if (layer->stepCount() < 1) return;
    // The cast gives null when the running scene is not a HomeScene; the overlay then steps
    // through without driving any page.
    if (onHome) layer->setHome(dynamic_cast<HomeScene*>(scene));
    // Comes after the step count test, because setGame pauses the battle and an overlay that is
    // dropped would never resume it.
    if (game) layer->setGame(game);
    scene->addChild(layer, ZOrder::kTutorial);
}

} // namespace

std::string GuideCheck::missionGuide() {
    switch (gVar::getStageSize()) {
    case 1: return stageFile(1, "");
    case 2: return spareAk12ToEquip() ? stageFile(2, "") : stageFile(2, "_town");
    case 3:
        if (hasUpgradedGun()) return gVar::user_id != 0 ? stageFile(3, "_town") : stageFile(3, "_network");
        // Reached on each call that finds no upgraded gun, so asking for the file name repeats the
        // grant.
        gVar::addGold(kGoldGrant);
        return stageFile(3, "");
    case 4:
        // The value -1 stands for a daily state not yet fetched; HomeMaskBtn asks the server when
        // it sees it.
        if (gVar::daily_times == -1) return stageFile(3, "_network");
        return gVar::daily_times == 0 ? stageFile(4, "") : stageFile(4, "_town");
    default: return {};
    }
}

std::string GuideCheck::battleGuide() {
    const int stages = gVar::getStageSize();
    switch (stages) {
    case 1:
        // The first battle tutorial starts from a fixed state: hero 1 locked again and gold set to
        // 600, not raised by it.
        gVar::hero_unlock[1] = gVar::heroLocked;
        gVar::heroes[1].reset();
        gVar::gold = kFirstStageGold;
        emptyLineUp(0);
        break;
    case 2: emptyLineUp(1); break;
    case 3:
    case 4:
        gVar::hero_status.fill(kRestedCondition);
        // Rows count from 0, so three open stages clear row 2 and four clear row 3.
        emptyLineUp(stages - 1);
        break;
    default: return {};
    }
    return stageFile(stages, "_battle");
}

std::string GuideCheck::fightGuide() {
    const int stages = gVar::getStageSize();
    // Limits the tutorial to the newest open stage: with 3 stages open, curStage has to be 2.
    if (MatchSettings::campaign || stages != SD::curStage + 1) return {};
    if (std::find(kFightStages.begin(), kFightStages.end(), stages) == kFightStages.end()) return {};
    return "guideBattle" + std::to_string(stages) + ".xml";
}

void GuideCheck::RunMission() {
    // Testing the flag before calling missionGuide keeps the gold grant from happening when
    // tutorials are off.
    if (gVar::release != 0) play(missionGuide(), true, nullptr);
}

void GuideCheck::RunBattle() {
    if (gVar::release != 0) play(battleGuide(), true, nullptr);
}

void GuideCheck::RunPK() {
    if (gVar::guide_story[kArenaFlag] != 0) return;
    gVar::guide_story[kArenaFlag] = 1;
    gVar::saveRestData();
    play("guideStage_pk.xml", true, nullptr);
}

void GuideCheck::RunChat() {
    // Leaving before the flag is set means a visit without a server id does not use up the single
    // showing.
    if (gVar::release == 0 || gVar::guide_story[kChatFlag] != 0 || gVar::user_id == 0) return;
    gVar::guide_story[kChatFlag] = 1;
    gVar::saveRestData();
    play("guideStage3_chatScene.xml", false, nullptr);
}

void GuideCheck::RunFight(Game* game) {
    if (gVar::release == 0 || !game) return;
    // The overlay keeps the battle paused until it ends.
    const std::string file = fightGuide();
    play(file, false, game);
}
