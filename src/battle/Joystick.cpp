/*
 * Turns touches on a ring and knob into one of eight directions, the centre or a release. A touch
 * is measured from the node's own origin: beyond the dead zone changeAngle picks the sector,
 * within it the direction becomes the centre, and callDirectionFun passes the result to whichever
 * callbacks are set. The last direction is kept between touch events, and resetState relies on it
 * to report a release only once.
 */
#include "battle/Joystick.h"

#include <cmath>

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr const char* kPressedKnobFrame = "joystick_thumb_normal_1_pressed.png";
constexpr const char* kKnobFrame = "joystick_thumb_normal_1.png";

// Eight sectors of 45 degrees; both bounds are outside the sector.
struct Sector {
    float above;
    float below;
    JoystickEnum direction;
};

// Left needs two rows because the angle from atan2 jumps from 180 to -180 there.
constexpr Sector kSectors[] = {
    {-22.5f, 22.5f, kStickRight},      {22.5f, 67.5f, kStickUpRight},    {67.5f, 112.5f, kStickUp},
    {112.5f, 157.5f, kStickUpLeft},    {157.5f, 180, kStickLeft},        {-180, -157.5f, kStickLeft},
    {-157.5f, -112.5f, kStickDownLeft}, {-112.5f, -67.5f, kStickDown},   {-67.5f, -22.5f, kStickDownRight},
};

float lengthOf(engine::Vec2 v) { return std::hypot(v.x, v.y); }

} // namespace

Joystick* Joystick::Create(const std::string& ringPicture, const std::string& knobPicture) {
    Joystick* stick = engine::createAutoreleased<Joystick>();
    if (stick && !stick->initWithJoystick(ringPicture, knobPicture)) return nullptr;
    return stick;
}

// Clears knobRadiusSet, so setDieRadius has to come after it; while no radius is set, onTouchBegan
// accepts a touch at any distance.
bool Joystick::initWithJoystick(const std::string& ringPicture, const std::string& knobPicture) {
    ring = engine::Sprite::create(ringPicture);
    knob = engine::Sprite::create(knobPicture);
    addChild(ring, 0);
    addChild(knob, 1);
    touching = knobRadiusSet = false;
    direction = kStickReleased;
    return true;
}

void Joystick::setDieRadius(float radius) {
    knobRadius = radius;
    knobRadiusSet = true;
}

void Joystick::setFireAuto(bool on) {
    fireButtonMode = on;
    ring->setVisible(!on);
}

bool Joystick::onTouchBegan(engine::Touch* touch) {
    touching = true;
    const engine::Vec2 offset = convertToNodeSpace(touch->getLocation());
    const float length = lengthOf(offset);
    if (knobRadiusSet && length > knobRadius) return false;
    if (fireButtonMode) knob->setSpriteFrame(kPressedKnobFrame);
    else knob->setPosition(offset);
    // The edge belongs to the dead zone here, so even with a radius of 0 a touch exactly on the
    // centre, which has no angle, gives the centre.
    if (length > deadZoneRadius) {
        changeAngle(offset);
    } else {
        direction = kStickCentre;
        callDirectionFun();
    }
    return true;
}

void Joystick::onTouchMoved(engine::Touch* touch) {
    touching = true;
    // The knob follows the finger's movement and is not held inside the ring.
    if (!fireButtonMode) knob->setPosition(knob->getPosition() + touch->getDelta());
    const engine::Vec2 offset = convertToNodeSpace(touch->getLocation());
    if (deadZoneRadius > 0 && lengthOf(offset) < deadZoneRadius) {
        if (direction == kStickReleased) return;
        direction = kStickCentre;
        callDirectionFun();
        return;
    }
    changeAngle(offset);
}

void Joystick::onTouchEnded(engine::Touch*) {
    // Cleared before resetState, so that the direction callback receives the release together with
    // touching as false.
    touching = false;
    if (fireButtonMode) knob->setSpriteFrame(kKnobFrame);
    knob->setPosition(0, 0);
    resetState();
}

void Joystick::changeAngle(engine::Vec2 offset) {
    // An offset of (10, 10) gives 45 degrees, which lies between 22.5 and 67.5: up right.
    const float angle = std::atan2(offset.y, offset.x) * kRadToDeg;
    for (const Sector& sector : kSectors)
        if (angle > sector.above && angle < sector.below) direction = sector.direction;
    callDirectionFun();
}

void Joystick::callDirectionFun() {
    if (directionCallback) directionCallback(direction, touching);
    // Every direction except released counts as a press, the centre included.
    if (fireCallback) fireCallback(direction == kStickReleased ? kFireRelease : kFirePress);
}

void Joystick::resetState() {
    if (direction == kStickReleased) return;
    direction = kStickReleased;
    callDirectionFun();
}
