/*
 * Sets up two fixed matches on a booted game and plays a battle to its end. The setup changes the
 * global player state and mission table, so it has to come before startBattle reads them.
 */
#include "Matches.h"

#include <algorithm>
#include <cstddef>

#include "HeadlessGame.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "content/Stats_Missions.h"
#include "core/gVar.h"

namespace e2e {

namespace {

constexpr int kTdmHeroes = 5;
constexpr int kDmBots = 7;
constexpr int kTicksPastTheClock = 200;

void ownFirstHeroes(int count) {
    for (int hero = 0; hero < count; ++hero) {
        int& unlock = gVar::hero_unlock[static_cast<std::size_t>(hero)];
        // Only a locked hero is changed; other unlock values stay.
        if (unlock == gVar::heroLocked) unlock = gVar::heroOwned;
    }
}

void leadAlone(int stage, int hero) {
    auto& lineUp = gVar::array_list[static_cast<std::size_t>(stage)];
    lineUp.fill(0);
    // A hero is entered as a negative number, so hero 0 becomes -1 and differs from the 0 that
    // fills the other places.
    lineUp[0] = -(hero + 1);
}

Stats_Missions* firstRowOfMode(const char* mode) {
    const auto& rows = Stats_Missions::itemAr;
    const auto found = std::find_if(rows.begin(), rows.end(), [mode](const auto& row) { return row->mode == mode; });
    return found == rows.end() ? nullptr : found->get();
}

} // namespace

Game* startTdm5v5(HeadlessGame& game, long seed) {
    if (!game.booted()) return nullptr;
    ownFirstHeroes(kTdmHeroes);
    return game.startBattle({Stats_Missions::arenaStage, 1, Stats_Missions::arenaStage}, seed);
}

Game* startDm1v7(HeadlessGame& game, long seed) {
    Stats_Missions* row = game.booted() ? firstRowOfMode("dm") : nullptr;
    if (!row) return nullptr;
    // This writes to the shared table row, so the count stays changed after the match.
    row->enemies = kDmBots;
    leadAlone(row->index, 0);
    return game.startBattle({row->index, 1, Stats_Missions::arenaStage}, seed);
}

int tickCap() { return Hud::matchSeconds * Hud::ticksPerClockSecond + kTicksPastTheClock; }

bool playToEnd(Game& battle, const std::function<void(const Game&)>& eachTick) {
    while (!battle.ended && battle.tick < tickCap()) {
        // A missing tick gives false, but reaching the cap gives true, so callers must check
        // battle.ended themselves.
        if (!HeadlessGame::stepTick(battle)) return false;
        if (eachTick) eachTick(battle);
    }
    return true;
}

} // namespace e2e
