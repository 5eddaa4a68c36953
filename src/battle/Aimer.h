#pragma once

#include "engine/Node.h"

class Game;

// The aim assist's marker and target choice.
class Aimer : public engine::Node {
public:
    static Aimer* Create(Game* game);
    using engine::Node::init;
    bool init(Game* battle);

    // One tick; nothing yet.
    void EnterFrame() {}

    // 1 manual shoot mode, 0 automatic.
    int mode = 0;
    // While set, the player's walk keys turn the aim's facing.
    bool directionHint = false;
    bool directionRight = true;

private:
    Game* game_ = nullptr;
};
