#pragma once

#include "engine/Layer.h"

class Game;

// The in-battle choice of automatic or manual aiming.
class DialogMaxLvl : public engine::Layer {
public:
    // game is null outside a battle.
    static DialogMaxLvl* Create(Game* game);
    using engine::Layer::init;
    bool init(Game* battle);

private:
    Game* game_ = nullptr;
};
