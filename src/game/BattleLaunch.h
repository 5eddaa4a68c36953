#pragma once

#include "game/GameEntry.h"

// Starts a battle the way the front end does, for the host, and reads the
// running battle back.
class BattleLaunch {
public:
    BattleLaunch() = delete;

    // The entry scene's delayed load has built the tables and the player state.
    static bool bootFinished();
    // Opens the stages, fills an empty line-up with the owned heroes, sets
    // the stage and difficulty and replaces the running scene by the
    // battle's loading scene; the arena's row first gets a squad to fight.
    static void start(const GameBattleSetup& setup);
    static GameBattleState state();

private:
    static void openStages(int count);
    static void fillEmptyLineUp(int stage);
    static void makeArenaSquad();
};
