/*
 * Reads the command line and the script, ties the game's functions to the host's hooks and leaves
 * the run to HostRunner. Options and script are both checked before the application is created, so
 * a usage error is reported without starting the game. The server address, if there is one, is
 * also handed over before that point.
 */
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "game/GameEntry.h"
#include "host/HostBattle.h"
#include "host/HostOptions.h"
#include "host/HostRunner.h"
#include "host/HostScript.h"

namespace {

// The repository's assets, then the generated battle pack when the build makes one.
const std::vector<std::string> kDefaultAssetDirs{
    GAME_DEFAULT_ASSETS,
#ifdef GAME_GENERATED_ASSETS_DIR
    GAME_GENERATED_ASSETS_DIR,
#endif
};

// The host reaches the battle only through the game's entry.
HostBattleHooks battleHooks() {
    // The lambdas translate between the game's structs and the host's own types, so the runner
    // needs no game header.
    HostBattleHooks hooks;
    hooks.bootFinished = game_bootFinished;
    hooks.start = [](int stage, int difficulty, int openStages) {
        game_startBattle({stage, difficulty, openStages});
    };
    hooks.status = [] {
        const GameBattleState state = game_battleState();
        // The values are matched by position, so their order must follow the fields of
        // HostBattleStatus.
        return HostBattleStatus{state.running, state.ended,    state.won,  state.ticks,
                                state.ownScore, state.otherScore, state.mode, state.map, state.stage};
    };
    hooks.release = game_releaseBattle;
    return hooks;
}

} // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "game-host";
    // With an argc of 0, min() gives an empty range instead of one that begins past its end.
    const HostOptions options = HostOptions::parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                                                   kDefaultAssetDirs, std::getenv(HostOptions::kServerVariable));
    if (options.showHelp) {
        std::cout << HostOptions::usage(program, kDefaultAssetDirs);
        return HostRunner::kExitDone;
    }
    if (!options.ok()) {
        std::cerr << program << ": " << options.error << "\n\n" << HostOptions::usage(program, kDefaultAssetDirs);
        return HostRunner::kExitUsage;
    }
    // Without a path the script has no steps and no error, so it passes the check below.
    const HostScript script = options.scriptPath.empty() ? HostScript() : HostScript::load(options.scriptPath);
    if (!script.ok()) {
        std::cerr << program << ": " << script.error() << "\n";
        return HostRunner::kExitUsage;
    }
    if (!options.serverUrl.empty()) game_setServerAddress(options.serverUrl);
    HostRunner runner(options, script.steps(), std::cout, std::cerr, battleHooks());
    // A null application is not tested here; run() reports it.
    return runner.run(std::unique_ptr<engine::Application>(game_createApplication()));
}
