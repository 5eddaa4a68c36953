#include "battle/JoyFireLayer.h"

JoyFireLayer* JoyFireLayer::Create(Game* game, const std::string& ringPicture, const std::string& knobPicture) {
    JoyFireLayer* layer = engine::createAutoreleased<JoyFireLayer>();
    if (!layer) return nullptr;
    layer->game = game;
    if (!layer->initWithJoyFireLayer(ringPicture, knobPicture)) return nullptr;
    return layer;
}

bool JoyFireLayer::initWithJoyFireLayer(const std::string& ringPicture, const std::string& knobPicture) {
    ring = engine::Sprite::create(ringPicture);
    knob = engine::Sprite::create(knobPicture);
    addChild(ring, 0);
    addChild(knob, 1);
    autoPosition = true;
    return true;
}

void JoyFireLayer::setDieRadius(float radius) {
    knobRadius = radius;
    knobRadiusSet = true;
}

void JoyFireLayer::setVisibleJoystick(bool visible) {
    ring->setVisible(visible);
    knob->setVisible(visible);
}

// The layer takes no touches yet.
void JoyFireLayer::onRun() {}
