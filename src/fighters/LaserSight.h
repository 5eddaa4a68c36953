#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"

// Glow bounds of the laser sight and its step per tick.
extern const float laser_startAngle;
extern const float laser_endAngle;
extern const float laser_changeAngle;

// The pulsing laser line of a gun: a dot and a line stretched from the
// muzzle to where the weapon handler's probe stopped.
class LaserSight : public engine::Layer {
public:
    static LaserSight* create();
    bool init() override;
    // Builds the dot and its line.
    void onEnter() override;

    // The tick: the ray from (x1, y1) to (x2, y2); the second and third
    // arguments are not read.
    void EnterFrame(bool hidden, int, int, int x1, int y1, int x2, int y2);
    void SetVisible(bool visible);
    // Dot and line opacity from the glow.
    void setOpt(float v);

    bool fadingOut = false;
    float glow = 0;
    engine::Sprite* dot = nullptr;
    engine::Sprite* line = nullptr;
    // Hangs on the gun display and is only stretched.
    bool attached = false;
};
