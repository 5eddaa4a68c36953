#pragma once

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

class Game;

// The back key: in a battle it opens the pause layer, on the menu scenes it
// asks whether to quit the app. One dialog at a time: `showing` is set while
// a quit dialog or a pause layer opened by the back key or the HUD is up.
class KeyLayer : public engine::Layer {
public:
    static bool showing;

    // game is null outside a battle.
    static KeyLayer* Create(Game* game);
    using engine::Layer::init;
    bool init(Game* battle);
    void onEnter() override;
    void onExit() override;
    static void exitClearResource() {}

    // The back key (or escape, or backspace) was let go.
    void onBackKey();

private:
    Game* game_ = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> listener_;
};
