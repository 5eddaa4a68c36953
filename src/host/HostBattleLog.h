#pragma once

#include <functional>
#include <ostream>

#include "host/HostBattle.h"

// In a run that plays through the front end, prints the summary line of
// each battle once, on the frame its match ends.
class HostBattleLog {
public:
    HostBattleLog(std::function<HostBattleStatus()> status, std::ostream& out);

    // Called after every frame.
    void afterFrame();

private:
    std::function<HostBattleStatus()> status_;
    std::ostream& out_;
    // The battle on the running scene has been summarised.
    bool reported_ = false;
};
