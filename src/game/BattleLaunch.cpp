#include "game/BattleLaunch.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "fighters/AI.h"

namespace {

constexpr const char* kArenaBotVariant = "enemy";

Game* runningBattle() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* battle = dynamic_cast<Game*>(child)) return battle;
    return nullptr;
}

// Team modes: team 1 against everybody on another team but 0. Free-for-all:
// the player against the best of the others.
void readScores(const Game& battle, GameBattleState& state) {
    for (const AI* fighter : battle.units) {
        if (MatchSettings::useTeams) {
            if (fighter->team == MatchSettings::playerTeam) state.ownScore += fighter->matchScore;
            else if (fighter->team != MatchSettings::noTeam) state.otherScore += fighter->matchScore;
        } else if (fighter == battle.player) {
            state.ownScore = fighter->matchScore;
        } else {
            state.otherScore = std::max(state.otherScore, fighter->matchScore);
        }
    }
}

} // namespace

bool BattleLaunch::bootFinished() { return !Stats_Missions::itemAr.empty(); }

void BattleLaunch::start(const GameBattleSetup& setup) {
    const int stage = std::clamp(setup.stage, 0, Stats_Missions::arenaStage);
    openStages(setup.openStages);
    fillEmptyLineUp(stage);
    SD::curStage = stage;
    SD::curDiff = setup.difficulty;
    MatchSettings::campaign = false;
    if (stage == Stats_Missions::arenaStage) {
        // As the arena's fight reply does: the squad, then one set-up of its own.
        MatchSettings::matchType = MatchSettings::arenaMatch;
        makeArenaSquad();
        MatchSettings::setupMatchNew();
    } else {
        MatchSettings::matchType = MatchSettings::campaignMatch;
    }
    engine::Director::getInstance()->replaceScene(FightLoading::create(true));
}

GameBattleState BattleLaunch::state() {
    GameBattleState state;
    const Game* battle = runningBattle();
    if (!battle) return state;
    state.running = true;
    state.ended = battle->ended;
    state.won = battle->hud && battle->hud->won;
    state.ticks = battle->tick;
    state.stage = SD::curStage;
    state.mode = MatchSettings::useMode;
    if (MatchSettings::useMap) state.map = MatchSettings::useMap->key;
    readScores(*battle, state);
    return state;
}

// The first `count` stages open (kept as they are when already open), the rest closed.
void BattleLaunch::openStages(int count) {
    for (int i = 0; i < gVar::stageCount; ++i) {
        int& stage = gVar::stages[static_cast<std::size_t>(i)];
        if (i >= count) stage = -1;
        else stage = std::max(stage, 0);
    }
}

// A line-up without a hero gets the owned heroes, the first as the leader,
// as many as the stage has places for.
void BattleLaunch::fillEmptyLineUp(int stage) {
    auto& lineUp = gVar::array_list[static_cast<std::size_t>(stage)];
    if (std::any_of(lineUp.begin(), lineUp.end(), [](int entry) { return entry != 0; })) return;
    const auto places = static_cast<std::size_t>(
        std::clamp(Stats_Missions::getItemAt(stage)->allies, 1, static_cast<int>(lineUp.size())));
    std::size_t placed = 0;
    for (int hero = 0; hero < gVar::heroCount && placed < places; ++hero) {
        if (gVar::hero_unlock[static_cast<std::size_t>(hero)] == gVar::heroLocked) continue;
        lineUp[placed] = placed == 0 ? -(hero + 1) : hero + 1;
        ++placed;
    }
}

// Random heroes of the basic classes at the player's best hero level, as
// many as the arena's row has opponents.
void BattleLaunch::makeArenaSquad() {
    const auto& classes = Stats_Classes::classesBasic;
    const int level = std::max(gVar::getHeroTopLevel(), 1);
    MatchSettings::Squad squad;
    for (int i = 0; i < Stats_Missions::getItemAt(Stats_Missions::arenaStage)->enemies; ++i) {
        const auto pick = static_cast<std::size_t>(UT::irand(0, static_cast<int>(classes.size()) - 1));
        auto hero = Stats_Classes::newHero(classes[pick], kArenaBotVariant, MatchSettings::getRandEvilName());
        hero->setupLevelStats(level);
        squad.push_back(std::move(hero));
    }
    MatchSettings::setQmSquadCodeBots(std::move(squad));
}
