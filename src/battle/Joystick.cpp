#include "battle/Joystick.h"

Joystick* Joystick::Create(const std::string& ringPicture, const std::string& knobPicture) {
    Joystick* stick = engine::createAutoreleased<Joystick>();
    if (stick && !stick->initWithJoystick(ringPicture, knobPicture)) return nullptr;
    return stick;
}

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

// The sticks take no touches yet.
void Joystick::onRun() {}
