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
