#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Types.h"

// A whole number drawn from the digit pictures of one style, one picture per
// digit 12 units apart, a minus sign first for a negative number.
class NumNode : public engine::Node {
public:
    // Shows the minus sign alone.
    static constexpr int signOnly = -99999;
    static constexpr float digitPitch = 12;

    static NumNode* Create(int style, int value, engine::Color3B colour);
    using engine::Node::init;
    bool init(int style, int value, engine::Color3B colour);
    void onEnter() override;

    // Redraws at once.
    void setNum(int value);
    int getNum() const { return value_; }
    int getStyle() const { return style_; }
    engine::Color3B getDigitColour() const { return digitColour_; }
    // "ui/public/num/num" + style.
    std::string folder() const;

private:
    void addPicture(const std::string& name, float x);

    int style_ = 1;
    int value_ = 0;
    engine::Color3B digitColour_;
};
