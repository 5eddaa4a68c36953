// Ticks per second of whole matches played headless, and their ratio to the
// real-time budget of 30 ticks a second. Each iteration plays one match from
// its first tick to its end; the load before and the unload after are not
// timed.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "Matches.h"
#include "battle/Game.h"

namespace {

constexpr double kRealTimeTicksPerSecond = 30;
constexpr long kSeed = 5;

using MatchStart = Game* (*)(e2e::HeadlessGame&, long);

void playWholeMatches(benchmark::State& state, MatchStart start) {
    e2e::HeadlessGame game;
    long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game* battle = start(game, kSeed);
        if (!battle) {
            state.SkipWithError("the match did not start");
            break;
        }
        const int first = battle->tick;
        state.ResumeTiming();
        e2e::playToEnd(*battle);
        state.PauseTiming();
        ticks += battle->tick - first;
        e2e::HeadlessGame::leaveBattle(*battle);
        state.ResumeTiming();
    }
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(ticks) / kRealTimeTicksPerSecond, benchmark::Counter::kIsRate);
}

void BM_Tdm5v5(benchmark::State& state) { playWholeMatches(state, e2e::startTdm5v5); }
void BM_Dm1v7(benchmark::State& state) { playWholeMatches(state, e2e::startDm1v7); }

} // namespace

BENCHMARK(BM_Tdm5v5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Dm1v7)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
