#pragma once

#include "fighters/Unit.h"

class Game;
class UnitInfo;

// The controller of every fighter, the player's included: the player's
// input or the bot brain.
class AI : public Unit {
public:
    // Autoreleased; the caller adds it to the node tree.
    static AI* Create(Game* game, UnitInfo* record);
    using Unit::init;
    bool init(Game* game, UnitInfo* record);

    // The bot brain's difficulty from the record's ratings.
    void setDiffStats();
    // The fighter's tick.
    void EnterFrame();
};
