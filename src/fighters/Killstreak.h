#pragma once

#include "engine/Node.h"

class AI;
class Game;
class Unit;

// A running killstreak object (turret, sentry). It sits in the battle
// layer's fighter layer and its killstreak list until it ends.
class Killstreak : public engine::Node {
public:
    using engine::Node::init;
    bool init(Game* battle);

    // One tick of the object.
    virtual void EnterFrame() {}
    // Ends the object. It stays whole until the battle's next removal pass
    // takes it out of the list and the node tree, so it may end itself
    // during its own tick.
    void end(bool stopOwnerStreak);
    bool hasEnded() const { return ended_; }

    // A shot's damage; only a turret takes it.
    void damage(float amount, Unit* attacker);

    Game* game = nullptr;
    AI* owner = nullptr;
    // Set up as a turret: shots may hit it.
    bool isTurret = false;

private:
    bool ended_ = false;
};
