#pragma once

class Unit;

// A fighter's platform movement on the collision image.
class Movement {
public:
    explicit Movement(Unit& unit) : unit_(unit) {}

    // Starts a jump; kind 0 comes from the HUD's jump button.
    void doJump(int kind);

private:
    Unit& unit_;
};
