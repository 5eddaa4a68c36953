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

private:
    Game* game_ = nullptr;
};
