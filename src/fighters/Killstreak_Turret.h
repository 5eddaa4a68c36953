#pragma once

#include "fighters/Killstreak.h"

class Game;

// The turret and sentry killstreak objects.
class Killstreak_Turret : public Killstreak {
public:
    static Killstreak_Turret* create(Game* game);
    using Killstreak::init;

    // Aiming, firing and its timer; turrets do nothing yet.
    void EnterFrame() override {}
};
