#pragma once

#include <array>
#include <string>

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

class Game;

// The in-battle pause menu over the paused battle: the score board, the five
// settings toggles, a music-track picker, resume and quit. It takes every
// touch its own buttons do not.
class Pause : public engine::Layer {
public:
    static constexpr int toggleCount = 5;
    // Two pictures per toggle, the one for the setting on first.
    static const std::array<std::string, 2 * toggleCount> btnname_list;
    static const std::array<std::string, 12> music_list;

    static Pause* Create(Game* game);
    using engine::Layer::init;
    bool init(Game* battle);
    void onEnter() override;
    void onExit() override;

    // The other toggle state: 1 - state for 0 and 1, else 0.
    static int getValue(int state);

    void togglePauseOption(engine::Ref* sender);
    void prevMusicTrack();
    void nextMusicTrack();
    void resumeBattle();
    void quitBattle();

    engine::Sprite* background = nullptr;
    std::array<engine::ui::Button*, toggleCount> toggles{};
    // 0 while the setting is on, 1 while it is off.
    std::array<int, toggleCount> states{};
    engine::Label* musicLabel = nullptr;
    int trackIndex = 0;

private:
    void loadToggle(int index);
    void pickTrack(int index);

    Game* game_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
