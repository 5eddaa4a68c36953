/*
 * Runs an action on a press and then blocks further presses for a cooldown. press starts two
 * separate clocks: the progress action, whose end calls endCooldown, and countDown, which only
 * feeds the label. endCooldown then makes the button ready for the next press.
 */
#include "frontend/toolkit/SkillButton.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace {

constexpr int kButtonZ = -100;
constexpr int kMaskZ = 0;
constexpr int kTimerZ = 100;
constexpr int kLabelZ = 200;
constexpr std::uint8_t kMaskOpacity = 100;
const engine::Color3B kLabelColour{255, 0, 0};

// A cover drawn from the button's own picture is the picture darkened.
engine::Sprite* makeMask(const std::string& normalImage, const std::string& maskImage) {
    if (maskImage != normalImage) return engine::Sprite::create(maskImage);
    engine::Sprite* mask = engine::Sprite::create(normalImage);
    mask->setColor(engine::Color3B::BLACK);
    mask->setOpacity(kMaskOpacity);
    return mask;
}

std::string secondsText(float seconds) {
    char text[32];
    // Steps of 0.1 do not sum exactly, so the rest may slip just below zero; -0.04 is shown as
    // 0.0.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::max(seconds, 0.0f)));
    return text;
}

} // namespace

SkillButton* SkillButton::create(const char* normalImage, const char* pressedImage, const char* maskImage,
                                 float cooldownSeconds) {
    return engine::createAutoreleased<SkillButton>(normalImage, pressedImage, maskImage, cooldownSeconds);
}

bool SkillButton::init(const char* normalImage, const char* pressedImage, const char* maskImage,
                       float cooldownSeconds) {
    // Null names are refused first because makeMask takes two of them as std::string, which must
    // not be built from null.
    if (!engine::Node::init() || !normalImage || !pressedImage || !maskImage) return false;
    cooldown_ = cooldownSeconds;
    timeLeft_ = cooldown_;

    button_ = engine::ui::Button::create(normalImage, pressedImage);
    button_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::BEGAN) press();
    });
    addChild(button_.get(), kButtonZ);

    mask_ = makeMask(normalImage, maskImage);
    addChild(mask_.get(), kMaskZ);

    timer_ = engine::ProgressTimer::create(engine::Sprite::create(normalImage));
    timer_->setType(engine::ProgressTimer::Type::Radial);
    addChild(timer_.get(), kTimerZ);

    // The font size follows the mask, so the mask must exist first; a mask 90 wide gives size 30.
    label_ = engine::Label::createWithSystemFont("", "Arial", mask_->getContentSize().width / 3);
    label_->setColor(kLabelColour);
    addChild(label_.get(), kLabelZ);

    showCooldown(false);
    return true;
}

void SkillButton::canClick(const std::function<bool()>& gate) {
    if (gate) gates_.push_back(gate);
}

void SkillButton::skillAction(const std::function<void()>& action) {
    if (action) actions_.push_back(action);
}

void SkillButton::showCooldown(bool shown) {
    mask_->setVisible(shown);
    timer_->setVisible(shown);
    label_->setVisible(shown);
}

void SkillButton::press() {
    // Only the first gate is asked, and with no gate the press goes through. A refusal leaves the
    // state untouched.
    if (!gates_.empty() && !gates_.front()()) return;
    // The action may drop the last other reference to the button.
    engine::RefPtr<SkillButton> keep(this);
    button_->setEnabled(false);
    showCooldown(true);
    schedule(&SkillButton::countDown, kStep);
    // The button is already disabled here, and cooldown_ is read after the action, so a length the
    // action sets counts for this sweep.
    if (!actions_.empty()) actions_.front()();
    timer_->runAction(engine::Sequence::create(engine::ProgressTo::create(cooldown_, 100),
                                               engine::CallFunc::create([this] { endCooldown(); })));
}

void SkillButton::countDown(float) {
    // Takes off a fixed step and ignores the elapsed time passed in; reaching zero here ends
    // nothing.
    timeLeft_ -= kStep;
    label_->setString(secondsText(timeLeft_));
}

void SkillButton::endCooldown() {
    button_->setEnabled(true);
    showCooldown(false);
    // The next sweep runs from the current percentage to 100, so it has to start from 0 again.
    timer_->setPercentage(0);
    timeLeft_ = cooldown_;
    unschedule(&SkillButton::countDown);
}
