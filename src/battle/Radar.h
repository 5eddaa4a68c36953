#pragma once

#include "engine/Node.h"

class Game;

// The battle's minimap.
class Radar : public engine::Node {
public:
    static Radar* Create(Game* game);
    using engine::Node::init;
    bool init(Game* battle);

    // One tick; nothing yet.
    void EnterFrame() {}

private:
    Game* game_ = nullptr;
};
