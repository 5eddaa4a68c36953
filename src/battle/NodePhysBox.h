#pragma once

#include "engine/Node.h"

// A static box of the corpse world, never shown.
class NodePhysBox : public engine::Node {
public:
    static constexpr float kSide = 83;
    static constexpr float kSmallSide = 50;

    // (x, y) is the box's centre; the marker measures 83 (50 when small) at
    // scale 1; rotation in degrees, truncated.
    static NodePhysBox* Create(float x, float y, float scaleX, float scaleY, float rotation, bool small);

    int rotation = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
