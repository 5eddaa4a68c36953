#pragma once

#include "battle/FightLoading.h"
#include "engine/Layer.h"

class Game;

// The corpse layer. So far only the call that takes the map's static boxes.
class PhysWorld : public engine::Layer {
public:
    explicit PhysWorld(Game* game) : game(game) {}

    // One static body per box; the bodies come with the physics engine.
    void generateWorld(const FightLoading::Registry<NodePhysBox>& boxes);
    // One physics step; no corpses yet.
    void EnterFrame() {}
    void destroy() {}

    Game* game = nullptr;
};
