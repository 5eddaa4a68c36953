#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/HttpNode.h"
#include "engine/Application.h"
#include "game/GameEntry.h"
#include "host/HostOptions.h"
#include "host/HostRunner.h"
#include "host/HostScript.h"

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "game-host";
    const HostOptions options = HostOptions::parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                                                   GAME_DEFAULT_ASSETS);
    if (options.showHelp) {
        std::cout << HostOptions::usage(program, GAME_DEFAULT_ASSETS);
        return HostRunner::kExitDone;
    }
    if (!options.ok()) {
        std::cerr << program << ": " << options.error << "\n\n" << HostOptions::usage(program, GAME_DEFAULT_ASSETS);
        return HostRunner::kExitUsage;
    }
    const HostScript script = options.scriptPath.empty() ? HostScript() : HostScript::load(options.scriptPath);
    if (!script.ok()) {
        std::cerr << program << ": " << script.error() << "\n";
        return HostRunner::kExitUsage;
    }
    if (!options.serverUrl.empty()) HttpNode::hostUrl = options.serverUrl;
    HostRunner runner(options, script.steps(), std::cout, std::cerr);
    return runner.run(std::unique_ptr<engine::Application>(game_createApplication()));
}
