#pragma once

#include <string>

class Unit;

// A fighter's platform movement on the map's collision image. The fighter is
// a point at its feet, probed at fixed offsets; y grows upward on the map,
// while vy is positive downward.
class Movement {
public:
    // Steps of the loops that move the fighter out of terrain; a fighter
    // still inside after that many is put back where the loop found it.
    static constexpr int maxHalfPixelSteps = 80;
    static constexpr int maxPixelSteps = 60;

    explicit Movement(Unit& unit);

    bool init();
    // At every spawn: standing, at rest.
    void reset();
    // At every tick, before the ground colours change them.
    void resetMods();
    // A solid pixel at (x + dx, y - dy): positive dy looks down.
    bool hitTest(int dx, int dy) const;
    void moveUnitX(float dx);
    void moveUnitY(float dy);
    // The body animation of this tick.
    void nextAnimate(const std::string& label);
    // Jump (dir 0) or ledge climb (dir -1 or 1).
    void doJump(int dir);
    // The same without the late jump in the air; for jump pads.
    void doJump2(int dir);
    void EnterFrame();

    float vx = 0;
    float vy = 0;
    bool jumped = false;
    bool airborne = false;
    bool crouched = false;
    bool onConveyor = false;
    int climbDir = 0;
    bool climbFromAir = false;
    // The ledge found this tick: 1 small, 2 big, 0 none.
    int climbSize = 0;
    int airTicks = 0;
    bool hardLanding = false;
    bool lowGravity = false;
    int probeLeft = 0;
    int probeRight = 0;
    float accelMod = 1;
    float speedMod = 1;
    float frictionMod = 1;
    float jumpMod = 1;
    float conveyorX = 0;
    float gravityMod = 1;

    // The digit of the run labels ("run1", "landrunback1").
    std::string runNumber() const;

private:
    void standStill();
    void takeSlowFall();
    bool canJump() const;
    void jump(int dir, bool lateJumpAllowed);
    void startClimb(int dir);
    bool tutorialPause() const;
    bool matchStarted() const;
    bool spawnGuarded() const;
    bool held(int key) const;
    void walk();
    void walkTo(int side);
    void brake();
    void settle();
    void land();
    void fall();
    void pushOutOfCeiling();
    // Marks a climb when the side's key is held before a ledge, then pushes
    // the fighter out of the wall on that side; answers the mark.
    bool checkSide(int side);
    void pushUpOutOfGround();
    void tilt();
    // Moves by (stepX, stepY) while blocked() holds, for at most maxSteps
    // steps; answers whether it was blocked at all.
    template <class Blocked>
    bool stepWhile(float stepX, float stepY, int maxSteps, Blocked blocked);

    Unit& unit_;
    // A first-spawn-only slow fall has been given; kept per fighter, since a
    // mission's record may be shared.
    bool slowFallSpent_ = false;
};
