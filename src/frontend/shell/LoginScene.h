#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine::ui {
class Button;
}

// The title screen: learns the player's district and user id from the game
// server (registering a new player), seeds the random source and shows the
// start button, which leaves through the battle unload path for the home
// scene. Five hidden buttons, tapped in switchOrder, turn the release flag
// off for this run.
class LoginScene : public engine::Scene {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr int kRequestZ = 10003;
    static constexpr int kSwitchCount = 5;

    // A hidden button: where it sits (a corner, or the middle of the top
    // edge, 20 points in) and the mode picture it shows once tapped.
    struct SwitchButton {
        const char* name;
        float xFraction; // 0 left edge, 0.5 middle, 1 right edge
        bool top;
        const char* mode;
    };
    // In tap order: top left, top right, bottom right, bottom left, top middle.
    static const std::array<SwitchButton, kSwitchCount> switchOrder;

    static LoginScene* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void showLogin(float dt);
    void update2(float dt);
    void accessUserId();
    // The first run seeds the random source and builds the start controls;
    // a later run (the timer and each reply call it) does nothing.
    void showStart();
    void startGame(engine::Ref* sender);

    engine::Menu* startMenu() const { return startMenu_.get(); }
    int switchTaps() const { return switchTaps_; }
    // The seed of the random source: 1 on the app's very first run, else
    // the clock in milliseconds as a wrapping 32-bit number.
    static long startSeed();
    // The district reply: a positive number, or nothing (then the stored
    // district stays).
    static std::optional<int> districtFromReply(const std::string& reply);

private:
    void sendSilent(const std::string& query, void (*handler)(LoginScene*, const std::string&));
    static void onDistrictReply(LoginScene* scene, const std::string& reply);
    static void onRegisterReply(LoginScene* scene, const std::string& reply);
    static void onLoginReply(LoginScene* scene, const std::string& reply);
    void addTitleArmature();
    void addStartButton();
    void addDeveloperSwitch();
    void onSwitchTapped(engine::ui::Button* button, int index);

    engine::RefPtr<engine::Menu> startMenu_;
    int switchTaps_ = 0;
    bool started_ = false;
};
