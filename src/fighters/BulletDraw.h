#pragma once

#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class DrawNode;
}

// Pen-style tracer drawer of the line shots: every segment is a stretched,
// tinted, turned one-pixel sprite and a child of the drawer.
class BulletDraw : public engine::Node {
public:
    static BulletDraw* create();

    void onEnter() override;
    void onExit() override;

    void lineStyle(float thickness, float colourCode, float alpha);
    void moveTo(float x, float y);
    // One segment from the pen to (x, y); the pen stays.
    void lineTo(float x, float y);
    // The pen jumps to the control point, then a straight segment to (x, y).
    void curveTo(float cx, float cy, float x, float y);

    // The tint of a colour code; unknown codes are a warm white.
    static engine::Color3B colourOf(float colourCode);

    float thickness = 0;
    float opacity = 0;
    int penX = 0;
    int penY = 0;
    engine::DrawNode* drawNode = nullptr;
    engine::Color3B colour;
};
