#pragma once

#include "engine/Layer.h"

class Game;

// The back key: pauses the battle, or asks to quit outside one.
class KeyLayer : public engine::Layer {
public:
    // game is null outside a battle.
    static KeyLayer* Create(Game* game);
    using engine::Layer::init;
    bool init(Game* battle);

private:
    Game* game_ = nullptr;
};
