#pragma once

#include <filesystem>
#include <memory>

#include "game/GameEntry.h"

class Game;

namespace e2e {

// The game booted in this process as game-host boots it: the application
// delegate on a virtual 1/60 s clock, the repository's assets and the
// generated pack, a fresh data folder of its own, the random source where a
// fresh process has it. Battles start through the game's entry, as
// `game-host --battle` starts them. One game at a time per process.
class HeadlessGame {
public:
    static constexpr float frameSeconds = 1.0f / 60;

    HeadlessGame();
    // Frees what a battle still holds, shuts the engine down, empties its
    // caches and removes the data folder.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The entry scene has built the content tables and the player state.
    bool booted() const { return booted_; }
    // Seeds the random source, starts the stage and runs until the battle's
    // tick has begun; null when no battle gets that far.
    Game* startBattle(const GameBattleSetup& setup, long seed);
    // The battle on the running scene, or null.
    static Game* battle();
    // Frames until the battle's next tick; false when none comes in a second.
    static bool stepTick(const Game& battle);
    // Leaves the battle the game's own way, through the unloading scene, and
    // runs until the front end is back; false when it does not come back.
    static bool leaveBattle(Game& battle);
    static void stepFrame();

private:
    static bool runUntil(int frames, bool (*done)());

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Application> app_;
    bool booted_ = false;
};

} // namespace e2e
