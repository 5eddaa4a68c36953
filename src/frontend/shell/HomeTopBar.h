#pragma once

#include <array>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

class HomeScene;

// The home scene's bottom bar: six page buttons and the start button, which
// starts an arena fight on the arena page and opens the line-up elsewhere.
class HomeTopBar : public engine::Layer {
public:
    static constexpr int pageButtonCount = 6;
    static constexpr float buttonPitch = 88;

    static HomeTopBar* create();
    bool init() override;
    void onEnter() override;

    // Every page button bright and enabled but the current page's; the start
    // button only on the campaign and arena pages.
    void showBottormBtn(int unused);
    void hideBottorm();

    engine::ui::Button* pageButton(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    engine::ui::Button* startButton() const { return start_; }
    engine::Sprite* barPicture() const { return bar_; }

private:
    void build();
    HomeScene* home() const;

    bool built_ = false;
    engine::Sprite* bar_ = nullptr;
    std::array<engine::ui::Button*, pageButtonCount> buttons_{};
    engine::ui::Button* start_ = nullptr;
};
