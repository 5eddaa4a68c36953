#pragma once

#include <memory>
#include <string>

#include "core/Range.h"
#include "engine/Node.h"

class AI;
class Game;
class GunInfo;
class Stats_Guns;
class StreakObject;
class Unit;

// A killstreak object of the battle (turret, sentry): its owner, lifetime,
// gun row and health. It sits in the battle layer's fighter layer and its
// killstreak list until it ends. An ended object stops acting and leaves
// both, but stays whole until the battle unloads, for the targets and
// shots that still point at it.
class Killstreak : public engine::Node {
public:
    Killstreak();
    ~Killstreak() override;

    using engine::Node::init;
    // The lifetime grows by the owner's "turret2"; the gun row is the one
    // named after the object.
    bool init(Game* battle, AI* streakOwner, int lifeTicks, const std::string& kind, bool damageable);

    // One tick of the object.
    virtual void EnterFrame() {}
    // The health of a turret, from the owner's level.
    void setText(StreakObject* picture);
    void setBars();
    // A shot's damage; only a turret takes it, and only until it ends.
    void damage(float amount, Unit* attacker);
    // Ends the object once, optionally with the owner's running streak.
    // The battle's removal pass after it takes it off the tree, so it may
    // end itself during its own tick.
    void end(bool stopOwnerStreak);
    bool hasEnded() const { return ended_; }
    // The shots' wall colours at (x + dx, y - dy) from the foot point.
    bool hitTestWall(float dx, float dy) const;

    Game* game = nullptr;
    AI* owner = nullptr;
    // Set up as a turret: shots may hit it.
    bool isTurret = false;
    Unit* target = nullptr;
    // Ticks since the last shot.
    int fireTimer = 0;
    // Ticks of life after deployment.
    int duration = 0;
    // Null when the gun row could not be made: the object never fires.
    Stats_Guns* gun = nullptr;
    // "turret" or "sentry".
    std::string name;
    StreakObject* view = nullptr;
    float hp = 0;
    float hpMax = 0;
    // The health bar's value; not drawn.
    Range bar{0, 0, 0};
    float barSegment = 0;

private:
    std::unique_ptr<GunInfo> gunInfo_;
    bool ended_ = false;
};
