#pragma once

#include <string>

#include "engine/Layer.h"
#include "engine/ui/Button.h"

// The home scene's daily-reward button, with a badge by the rewards taken.
// It opens the daily popup, first asking the server for the daily state
// when it is not known yet.
class HomeMaskBtn : public engine::Layer {
public:
    static constexpr float checkInterval = 0.1f;

    // Set to have the button rebuilt at the next check.
    static bool refresh;

    static HomeMaskBtn* create();
    using engine::Layer::init;
    bool init() override;

    void onEnter() override;

    void showBtn();

    // The badge picture for a count of rewards taken.
    static std::string badgeOf(int times);

    // Stores the state of a "times|today" reply; false, with nothing
    // changed, for a reply that is not two numbers or counts below zero.
    static bool takeState(const std::string& reply);

    engine::ui::Button* dailyButton() const { return button_; }

private:
    void check(float dt);
    void onPressed();
    static void requestState();
    static void onStateReply(const std::string& reply);
    static void openPopup();

    engine::ui::Button* button_ = nullptr;
};
