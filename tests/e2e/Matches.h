#pragma once

#include <functional>

class Game;

namespace e2e {

class HeadlessGame;

// The matches the tests pin and the benchmarks time, started on a booted
// game; null when the battle does not start.
//
// 5v5 "tdm": five owned heroes on the arena's row against the squad made
// for it.
Game* startTdm5v5(HeadlessGame& game, long seed);
// 1v7 "dm": the player's first hero alone against seven bots on the first
// "dm" stage.
Game* startDm1v7(HeadlessGame& game, long seed);

// A little past the clock's end: a match still running there never ends.
int tickCap();
// Ticks until the match ends or the cap, calling `eachTick` after each;
// false when a tick does not come.
bool playToEnd(Game& battle, const std::function<void(const Game&)>& eachTick = {});

} // namespace e2e
