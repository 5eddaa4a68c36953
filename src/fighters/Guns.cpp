#include "fighters/Guns.h"

#include "content/GunInfo.h"
#include "content/UnitInfo.h"
#include "fighters/Unit.h"

// The gun in hand is a copy of the record's primary gun stats, when they
// have been computed.
Guns::Guns(Unit& unit) : unit_(unit) {
    const UnitInfo* record = unit_.info;
    if (record && record->primary && record->primary->stats)
        current_ = Stats_Guns::cloneStats(*record->primary->stats);
}

// The ammunition display is not drawn yet.
void Guns::setHudStuff() {}

// Shots are not built yet.
void Guns::shoot(bool forced) { static_cast<void>(forced); }

void Guns::releaseMouse() {}

// Reloads are not built yet.
void Guns::manualReload(bool forced) { static_cast<void>(forced); }
void Guns::reloaded() { reloading = false; }

// The arm animations are not built yet.
void Guns::setFrame(const std::string& label) { static_cast<void>(label); }
void Guns::resetFrame() {}

// The laser sight's probe is not built yet: it touches nothing.
int Guns::checkLaserTouch() { return 0; }

// A battle copy of the first gun's computed stats; the second is not kept yet.
void Guns::setGuns(GunInfo* first, GunInfo* second) {
    static_cast<void>(second);
    current_.reset();
    if (first && first->stats) current_ = Stats_Guns::cloneStats(*first->stats);
}

// Gun swaps, reloads and fire timing are not built yet.
void Guns::swapGuns() {}
// Ammunition counts are not built yet.
void Guns::addAmmo(float fraction, bool withEffect) {
    static_cast<void>(fraction);
    static_cast<void>(withEffect);
}
void Guns::reset() {}
void Guns::EnterFrame() {}
