#pragma once

#include <string>

#include "HostSaveFile.h"
#include "HostTempDir.h"

// A fresh data folder's first run of game-host: the new player's state is
// saved at the boot, before the login scene, and read back.
class HostFirstRun {
public:
    // The state saved in `dataDir` with `gold` and `money` set in it (not
    // saved); the run's output goes to files in `temp`. Empty, with a failure
    // added, when the run or the save went wrong.
    static HostSaveFile::Entries seeded(const HostTempDir& temp, const std::string& dataDir, int gold, int money);
};
