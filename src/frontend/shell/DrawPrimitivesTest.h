#pragma once

#include "engine/Layer.h"

// A developer layer nothing opens: one red line, 10 wide, from the corner
// to the middle of the window.
class DrawPrimitivesTest : public engine::Layer {
public:
    static constexpr float kLineWidth = 10;

    static DrawPrimitivesTest* create();
    void onEnter() override;
};
