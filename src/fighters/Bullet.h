#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"

class Game;

// Base of the shot kinds. Not a node: only its drawing nodes sit in the
// battle layer's effect layer. The battle layer owns its bullets.
class Bullet {
public:
    // Passes of the battle's removal pass a removed bullet waits.
    static constexpr int removalDelay = 2;

    explicit Bullet(Game* game) : game(game) {}
    virtual ~Bullet() = default;
    Bullet(const Bullet&) = delete;
    Bullet& operator=(const Bullet&) = delete;

    // The bullet's tick.
    virtual void EnterFrame() {}

    Game* game;
    // Set when the bullet has hit, run out of range or left the map.
    bool removed = false;
    int removalCountdown = removalDelay;
    engine::RefPtr<engine::Node> tracer;
    engine::RefPtr<engine::Node> sprite;
    engine::RefPtr<engine::Node> extra;
};
