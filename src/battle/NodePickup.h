#pragma once

#include <string>

#include "engine/Node.h"

class Game;

// An item on the map that restores health, armour or ammunition. Only what
// the map description needs so far: made at its place.
class NodePickup : public engine::Node {
public:
    // Slot name "<kind>_<respawn seconds>".
    static NodePickup* Create(Game* game, const std::string& slotName, float x, float y);
    // The pickup's tick; pickups do nothing yet.
    void EnterFrame() {}

    Game* game = nullptr;
};
