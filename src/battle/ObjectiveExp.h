#pragma once

class Game;
class Unit;

// The experience the player's fighter earns for an objective: a hold point
// taken or a flag scored.
class ObjectiveExp {
public:
    static constexpr double holdpointShare = 0.4;
    static constexpr double flagShare = 0.7;

    // The lower of the experience at the fighter's level + 3 and at the
    // opposition's level, times the opposing count times share.
    static int amount(const Game& game, const Unit& unit, double share);
    // Adds the amount to the fighter's record and floats it over him.
    static void award(Unit& unit, double share);
};
