#pragma once

#include "engine/Node.h"
#include "engine/Types.h"

// A whole number drawn from the digit pictures of one style. The digits are
// not drawn yet: the node keeps the number, the style and the tint.
class NumNode : public engine::Node {
public:
    static NumNode* Create(int style, int value, engine::Color3B colour);
    using engine::Node::init;
    bool init(int style, int value, engine::Color3B colour);

    void setNum(int value) { value_ = value; }
    int getNum() const { return value_; }
    int getStyle() const { return style_; }
    engine::Color3B getDigitColour() const { return digitColour_; }

private:
    int style_ = 1;
    int value_ = 0;
    engine::Color3B digitColour_;
};
