#pragma once

#include <functional>
#include <string>

#include "battle/StickLayer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class Game;

// The fire stick of manual aiming: it jumps to a touch on the right half of
// the screen and reports the aim angle and an aim offset scaled to the
// player's gun; it also spots double taps.
class JoyFireLayer : public StickLayer {
public:
    // Two taps at most this far apart in time (ms) and space (px) are a double tap.
    static constexpr int kDoubleTapMillis = 219;
    static constexpr int kDoubleTapDistance = 15;
    // The aim offset's length when the gun names none.
    static constexpr int kDefaultAimLength = 120;

    static JoyFireLayer* Create(Game* game, const std::string& ringPicture, const std::string& knobPicture);
    using engine::Layer::init;
    bool initWithJoyFireLayer(const std::string& ringPicture, const std::string& knobPicture);

    void setDieRadius(float radius);
    void setAutoPosition(bool on) { autoPosition = on; }
    void setFailRadius(float radius) { deadZoneRadius = radius; }
    // Shows or hides both stick pictures.
    void setVisibleJoystick(bool visible);
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // Up, down, left or right from the offset's angle, and the angle itself
    // in 0 up to 360.
    void changeAngle(engine::Vec2 offset);
    void callDirectionFun();
    static float FCC_RADIANS_TO_DEGREES(float radians);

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

private:
    // No aiming while the player is dead, frozen or the battle is paused.
    bool playerMayAim() const;
    // True when this tap ends a double tap; otherwise it becomes the last tap.
    bool takeTap(engine::Vec2 location);
    int aimLength() const;
    void send(float value);
};
