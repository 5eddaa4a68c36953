#pragma once

#include <memory>
#include <string>

#include "engine/Application.h"

// The library's one entry: the platform creates the game's application
// delegate through it.
extern "C" engine::Application* game_createApplication();

// The game-server address every request goes to, as "http://host[:port]"
// without the game's own path; set before the delegate launches.
void game_setServerAddress(const std::string& url);

// A battle started as the front end starts one, once the boot has built the
// shared game data: stage 0..59 of the campaign, or 60, the arena's row,
// against a squad made for it. `openStages` stages are open for it.
struct GameBattleSetup {
    int stage = 0;
    int difficulty = 1;
    int openStages = 60;
};

// The battle on the running scene. Scores: the player's side against the
// other, or in free-for-all the player against the best opponent.
struct GameBattleState {
    bool running = false;
    bool ended = false;
    bool won = false;
    int ticks = 0;
    int ownScore = 0;
    int otherScore = 0;
    std::string mode;
    std::string map;
    // The stage being played (the arena's row for an arena fight).
    int stage = 0;
};

bool game_bootFinished();
void game_startBattle(const GameBattleSetup& setup);
GameBattleState game_battleState();
// Frees the map nodes and assets of the last battle load (before the
// engine shuts down without the battle's own unload).
void game_releaseBattle();
