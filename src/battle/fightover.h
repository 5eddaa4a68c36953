#pragma once

#include "engine/Layer.h"

class Game;

// The end-of-match banner.
class fightover : public engine::Layer {
public:
    static fightover* Create(Game* game, bool win);
    using engine::Layer::init;
    bool init(Game* battle, bool win);

    bool isWin() const { return win_; }

private:
    Game* game_ = nullptr;
    bool win_ = false;
};
