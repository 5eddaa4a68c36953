// One battle loaded and unloaded the game's own way: the loading scene, the
// start banner until the first tick, then the unloading scene until the
// front end is back. The scenes' fixed waits run as frames of the virtual
// clock, as fast as the machine goes.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "battle/Game.h"
#include "content/Stats_Missions.h"

namespace {

constexpr long kSeed = 5;

void BM_LoadAndUnload(benchmark::State& state) {
    e2e::HeadlessGame game;
    for (auto _ : state) {
        Game* battle = game.startBattle({Stats_Missions::arenaStage, 1, Stats_Missions::arenaStage}, kSeed);
        if (!battle || !e2e::HeadlessGame::leaveBattle(*battle)) {
            state.SkipWithError("the battle did not load and unload");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_LoadAndUnload)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
