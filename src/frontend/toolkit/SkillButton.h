#pragma once

#include <functional>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

// A button with a cooldown: a press its first gate allows runs its first
// action, then the button stays disabled under a dark cover, a radial timer
// and the seconds left until the cooldown has passed.
class SkillButton : public engine::Node {
public:
    static constexpr float kStep = 0.1f;

    static SkillButton* create(const char* normalImage, const char* pressedImage, const char* maskImage,
                               float cooldownSeconds);
    using engine::Node::init;
    bool init(const char* normalImage, const char* pressedImage, const char* maskImage, float cooldownSeconds);

    // Asked before a press is taken; false refuses it.
    void canClick(const std::function<bool()>& gate);
    // Run when a press is taken; an empty function is not added.
    void skillAction(const std::function<void()>& action);
    float getCDTime() const { return cooldown_; }
    void setCDTime(float seconds) { cooldown_ = seconds; }
    float getTimeLeft() const { return timeLeft_; }

    engine::ui::Button* getButton() const { return button_.get(); }
    engine::Sprite* getMaskSprite() const { return mask_.get(); }
    engine::ProgressTimer* getProgressTimer() const { return timer_.get(); }
    engine::Label* getLabel() const { return label_.get(); }

    // The countdown's step, every 0.1 s while cooling down.
    void countDown(float dt);

private:
    void press();
    void endCooldown();
    void showCooldown(bool shown);

    float cooldown_ = 1;
    float timeLeft_ = 1;
    engine::RefPtr<engine::ui::Button> button_;
    engine::RefPtr<engine::Sprite> mask_;
    engine::RefPtr<engine::ProgressTimer> timer_;
    engine::RefPtr<engine::Label> label_;
    std::vector<std::function<bool()>> gates_;
    std::vector<std::function<void()>> actions_;
};
