#pragma once

#include <string>

#include "engine/Node.h"

class Game;

// Paints one-off shell effects on a node.
class BitScreen : public engine::Node {
public:
    explicit BitScreen(Game* game) : game(game) {}

    // Only the effect "shell" paints: its armature at (x, y), or (x - 5,
    // y - 5) when shifted, playing `animation`, as a child of `target`.
    void paint(engine::Node* target, float x, float y, bool shift, const std::string& effect,
               const std::string& animation, int unused);
    void EnterFrame() {}

    Game* game = nullptr;
};
