#pragma once

#include <functional>
#include <string>

#include "host/HostOptions.h"
#include "host/HostScript.h"

class HostFrameLoop;

// What the game tells the host about the battle on the running scene.
struct HostBattleStatus {
    bool running = false; // a battle layer is on the running scene
    bool ended = false;
    bool won = false;
    int ticks = 0;
    // The player's side against the other; in free-for-all the player
    // against the best opponent.
    int ownScore = 0;
    int otherScore = 0;
    std::string mode;
    std::string map;
    // The stage being played.
    int stage = 0;
};

// The game's side of a battle run; main wires these to the game's entry.
struct HostBattleHooks {
    std::function<bool()> bootFinished;
    std::function<void(int stage, int difficulty, int openStages)> start;
    std::function<HostBattleStatus()> status;
    // Frees what the battle still holds, before the engine shuts down.
    std::function<void()> release;
};

// --battle: waits for the boot, seeds the random source, starts the stage,
// does the script's steps, and runs until the match ends or the frame limit
// comes.
class HostBattle {
public:
    HostBattle(const HostOptions& options, HostBattleHooks hooks);

    // Answers the summary line; `problem` names the script's failing step, if
    // any, and then the run stops there.
    std::string run(HostFrameLoop& loop, const std::vector<HostStep>& script, std::string& problem);

    static std::string summary(int stage, const HostBattleStatus& status);

private:
    // Runs frames until `done` or the limit; false at the limit.
    static bool runUntil(HostFrameLoop& loop, const std::function<bool()>& done);

    const HostOptions& options_;
    HostBattleHooks hooks_;
};
