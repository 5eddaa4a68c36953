#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class Game;

// The fire stick of manual aiming: it jumps to a touch on the right half of
// the screen and reports the aim angle and an aim offset scaled to the
// player's gun; it also spots double taps.
class JoyFireLayer : public engine::Layer {
public:
    static JoyFireLayer* Create(Game* game, const std::string& ringPicture, const std::string& knobPicture);
    using engine::Layer::init;
    bool initWithJoyFireLayer(const std::string& ringPicture, const std::string& knobPicture);

    void setDieRadius(float radius);
    void setAutoPosition(bool on) { autoPosition = on; }
    void setFailRadius(float radius) { deadZoneRadius = radius; }
    // Shows or hides both stick pictures.
    void setVisibleJoystick(bool visible);
    // Starts taking touches.
    void onRun();

    std::function<void(float)> fireCallback;
    std::function<void()> doubleTapCallback;
    Game* game = nullptr;
    bool touching = false;
    float knobRadius = 0;
    bool knobRadiusSet = false;
    float angle = 0;
    float deadZoneRadius = 30;
    bool autoPosition = false;
    int direction = 0;
    engine::Sprite* ring = nullptr;
    engine::Sprite* knob = nullptr;
    // The last aim offset in whole pixels; (0, 0) at each new touch.
    int aimX = 0;
    int aimY = 0;
    float lastReported = -1.0f;
    bool centreReported = false;
    int lastTapTime = 0;
    int lastTapX = 0;
    int lastTapY = 0;
};
