#include "frontend/toolkit/NumNode.h"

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
