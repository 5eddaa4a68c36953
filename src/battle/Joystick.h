#pragma once

#include <functional>
#include <string>

#include "battle/StickLayer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

// Directions a stick reports: the eight sectors, the centre while the finger
// rests in the dead zone, and the release.
enum JoystickEnum : int {
    kStickReleased = 0,
    kStickUp = 1,
    kStickDown = 2,
    kStickLeft = 3,
    kStickRight = 4,
    kStickUpLeft = 5,
    kStickDownLeft = 6,
    kStickUpRight = 7,
    kStickDownRight = 8,
    kStickCentre = 9,
};

// A ring with a knob that reports one of eight directions or the centre; in
// fire-button mode only a press (-1000) and a release (-1001).
class Joystick : public StickLayer {
public:
    static constexpr float kFirePress = -1000;
    static constexpr float kFireRelease = -1001;

    static Joystick* Create(const std::string& ringPicture, const std::string& knobPicture);
    using engine::Layer::init;
    bool initWithJoystick(const std::string& ringPicture, const std::string& knobPicture);

    void setDieRadius(float radius);
    void setFailRadius(float radius) { deadZoneRadius = radius; }
    void setFireAuto(bool on);
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // The sector of `offset`; an angle on a sector bound keeps the direction.
    // Then reports.
    void changeAngle(engine::Vec2 offset);
    void callDirectionFun();
    // Back to released, reporting only when the stick was not released already.
    void resetState();

    std::function<void(JoystickEnum, bool)> directionCallback;
    std::function<void(float)> fireCallback;
    bool touching = false;
    float knobRadius = 0;
    bool knobRadiusSet = false;
    float deadZoneRadius = 0;
    JoystickEnum direction = kStickReleased;
    engine::Sprite* ring = nullptr;
    engine::Sprite* knob = nullptr;
    bool fireButtonMode = false;
};
