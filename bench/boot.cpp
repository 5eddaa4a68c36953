// The boot's content tables and player state, as the entry scene builds
// them, on a game already booted once for its search paths and data folder.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "frontend/shell/EntryScene.h"

namespace {

void BM_Boot(benchmark::State& state) {
    e2e::HeadlessGame game;
    for (auto _ : state) {
        SD::bpClasses.clear();
        SD::Init();
        EntryScene::buildContentTables();
        gVar::Init();
    }
}

} // namespace

BENCHMARK(BM_Boot)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
