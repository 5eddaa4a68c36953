/*
 * Draws a number as a row of digit sprites. init only stores the value; onEnter draws it through
 * setNum, which clears the old pictures and starts over on each call.
 */
#include "frontend/toolkit/NumNode.h"

#include "engine/Sprite.h"

NumNode* NumNode::Create(int style, int value, engine::Color3B colour) {
    return engine::createAutoreleased<NumNode>(style, value, colour);
}

bool NumNode::init(int style, int value, engine::Color3B colour) {
    if (!engine::Node::init()) return false;
    style_ = style;
    value_ = value;
    digitColour_ = colour;
    return true;
}

void NumNode::onEnter() {
    engine::Node::onEnter();
    setNum(value_);
}

std::string NumNode::folder() const { return "ui/public/num/num" + std::to_string(style_); }

void NumNode::setNum(int value) {
    value_ = value;
    removeAllChildrenWithCleanup(true);
    float x = 0;
    // Widened first, so the magnitude of the lowest int still fits.
    long long magnitude = value;
    // The sign takes the first place and moves the digits one pitch right: -42 puts the sign at 0,
    // 4 at 12 and 2 at 24. signOnly stops before its digits.
    if (value < 0) {
        addPicture("-", 0);
        if (value == signOnly) return;
        magnitude = -magnitude;
        x = digitPitch;
    }
    for (const char digit : std::to_string(magnitude)) {
        addPicture(std::string(1, digit), x);
        x += digitPitch;
    }
}

void NumNode::addPicture(const std::string& name, float x) {
    engine::Sprite* picture = engine::Sprite::create(folder() + "/" + name + ".png");
    picture->setAnchorPoint({0, 0});
    picture->setPosition(x, 0);
    picture->setColor(digitColour_);
    addChild(picture);
}
