#pragma once

class Unit;

// A fighter's health, armour and status effects.
class Status {
public:
    explicit Status(Unit& unit) : unit_(unit) {}

    // Shows the fighter's health or armour on the HUD.
    void setHudStuff();

    // Non-zero while the spawn animation runs: no hits, shots or jumps.
    int spawnGuard = 0;

private:
    Unit& unit_;
};
