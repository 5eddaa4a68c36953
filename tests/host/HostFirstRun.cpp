/*
 * Boots game-host up to the login scene, reads the save it left and changes the currency only in
 * the returned copy.
 */
#include "HostFirstRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "HostProcess.h"

HostSaveFile::Entries HostFirstRun::seeded(const HostTempDir& temp, const std::string& dataDir, int gold, int money) {
    const std::string boot = temp / "boot.txt";
    std::ofstream(boot) << "wait-scene LoginScene 5\n";
    const HostRun run = runGameHost({"--script", boot, "--data", dataDir}, {}, temp.path().string());
    if (run.exitCode != 0) {
        // ADD_FAILURE doesn't stop the test, so the empty result is what tells the caller to give
        // up.
        ADD_FAILURE() << "first run: " << run.err;
        return {};
    }
    HostSaveFile::Entries state = HostSaveFile::read(dataDir + "/UserDefault.xml");
    if (state["firsttime"] != "1") {
        ADD_FAILURE() << "first run saved no new player";
        return {};
    }
    state["gold"] = std::to_string(gold);
    state["money"] = std::to_string(money);
    return state;
}
