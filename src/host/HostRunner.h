#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "host/HostBattle.h"
#include "host/HostOptions.h"
#include "host/HostScript.h"

class HostFrameLoop;

namespace engine {
class Application;
}

// One run of the game: prepares the asset and data folders, launches the
// application delegate, runs the frame loop and the script, and shuts the
// engine down so nothing is left behind.
class HostRunner {
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;
    static constexpr double kDefaultSeconds = 5;

    // Scene changes and the battle's summary go to `out`, failures to
    // `err`. `battle` is needed only with --battle.
    HostRunner(HostOptions options, std::vector<HostStep> steps, std::ostream& out, std::ostream& err,
               HostBattleHooks battle = {});

    // Takes the delegate so it is destroyed after the scenes that may use it.
    // Returns the process exit status.
    int run(std::unique_ptr<engine::Application> app);

private:
    std::optional<std::uint64_t> frameLimit() const;
    bool prepareFolders();
    void logScenesFrom(const HostFrameLoop& loop);
    int play(engine::Application& app);
    // Reports a script's failing step; true when there is none.
    bool scriptDone(const std::string& problem);
    void shutDown();

    HostOptions options_;
    std::vector<HostStep> steps_;
    std::ostream& out_;
    std::ostream& err_;
    HostBattleHooks battle_;
};
