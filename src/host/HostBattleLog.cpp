#include "host/HostBattleLog.h"

#include <utility>

HostBattleLog::HostBattleLog(std::function<HostBattleStatus()> status, std::ostream& out)
    : status_(std::move(status)), out_(out) {}

void HostBattleLog::afterFrame() {
    const HostBattleStatus status = status_();
    // The result screen stays on the battle's scene, so a battle is over for
    // the log only once its scene has gone.
    if (!status.running) {
        reported_ = false;
        return;
    }
    if (!status.ended || reported_) return;
    reported_ = true;
    out_ << HostBattle::summary(status.stage, status) << std::endl;
}
