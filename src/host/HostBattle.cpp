/*
 * Plays one battle through the hooks and turns its last status into a summary line. Both waits,
 * for the boot and for the end of the match, go through runUntil and stop at the frame limit.
 */
#include "host/HostBattle.h"

#include <cstdlib>

#include "host/HostFrameLoop.h"
#include "host/HostScriptRunner.h"

HostBattle::HostBattle(const HostOptions& options, HostBattleHooks hooks)
    : options_(options), hooks_(std::move(hooks)) {}

bool HostBattle::runUntil(HostFrameLoop& loop, const std::function<bool()>& done) {
    while (!done())
        if (!loop.step()) return false;
    return true;
}

std::string HostBattle::run(HostFrameLoop& loop, const std::vector<HostStep>& script, std::string& problem) {
    const int stage = *options_.battleStage;
    HostBattleStatus status;
    if (runUntil(loop, hooks_.bootFinished)) {
        // Seeding after the boot keeps random draws made during it from shifting the battle's
        // sequence.
        if (options_.seed) srand48(*options_.seed);
        hooks_.start(stage, options_.difficulty, options_.openStages);
        problem = HostScriptRunner(loop).run(script);
        if (problem.empty()) runUntil(loop, [this] { return hooks_.status().ended; });
        status = hooks_.status();
    }
    // Reached even when the boot ran into the limit; status then holds its defaults and the
    // summary says result=none ticks=0.
    hooks_.release();
    return summary(stage, status);
}

std::string HostBattle::summary(int stage, const HostBattleStatus& status) {
    const auto orNone = [](const std::string& text) { return text.empty() ? std::string("none") : text; };
    const char* result = !status.ended ? "none" : status.won ? "win" : "loss";
    return "battle stage=" + std::to_string(stage) + " mode=" + orNone(status.mode) + " map=" + orNone(status.map) +
           " result=" + result + " ticks=" + std::to_string(status.ticks) + " score=" +
           std::to_string(status.ownScore) + ":" + std::to_string(status.otherScore);
}
