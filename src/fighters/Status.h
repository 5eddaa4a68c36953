#pragma once

class Unit;

// A fighter's health, armour and status effects.
class Status {
public:
    explicit Status(Unit& unit) : unit_(unit) {}

    // Shows the fighter's health or armour on the HUD.
    void setHudStuff();

private:
    Unit& unit_;
};
