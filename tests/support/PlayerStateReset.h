#pragma once

#include "content/GunInfo.h"
#include "core/SD.h"
#include "core/gVar.h"

namespace testsupport {

// The player state and the run-time data lists back to empty, as before a
// boot loads them.
inline void clearPlayerState() {
    gVar::reset();
    SD::storeItems.clear();
    SD::storeOrder.clear();
    SD::squad.clear();
    SD::bpClasses.clear();
    SD::curStage = 0;
}

} // namespace testsupport
