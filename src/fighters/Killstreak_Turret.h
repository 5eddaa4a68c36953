#pragma once

#include <string>

#include "fighters/Killstreak.h"

class AI;
class Game;

// The turret and the sentry: it falls from its owner's spot to the ground,
// deploys, turns its head toward the nearest enemy in sight and fires the
// gun row named after it, until its time, its health or its owner's life
// runs out.
class Killstreak_Turret : public Killstreak {
public:
    // Ticks on the ground before the first scan may come.
    static constexpr int deployPause = 32;
    static constexpr int scanEvery = 20;
    static constexpr float maxFallSpeed = 25;
    // The head pivot and the muzzle above the foot point.
    static constexpr float headHeight = 40;
    // A duration that no battle outlasts.
    static constexpr int permanent = 9999999;

    // Autoreleased; added to the battle's fighter layer at the owner's spot;
    // null without an owner. The caller puts it in the battle's killstreak
    // list.
    static Killstreak_Turret* Create(Game* game, AI* owner, int duration, const std::string& name, bool unused);
    using Killstreak::init;
    bool init() override;

    void EnterFrame() override;

    bool deployed = false;
    // Ticks since it landed.
    int tickCount = 0;
    // Degrees.
    float headRotation = 0;
    float fallSpeed = 0;

private:
    void fall();
    void land();
    void chooseTarget();
    void turnHead();
    void dropLostTarget();
    void fire();
    void fireShot();
    bool inSight(float heading, float distance) const;
    float reach() const;

    Game* createGame_ = nullptr;
    AI* createOwner_ = nullptr;
    int createDuration_ = 0;
    std::string createName_;
};
