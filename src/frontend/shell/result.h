#pragma once

#include "engine/Layer.h"

class Game;

// The reward screen after a campaign match or a chat duel. For now it pays
// out nothing: 4.0 s after it enters it hands over to the battle's unload.
class result : public engine::Layer {
public:
    static constexpr float leaveDelay = 4.0f;

    static result* Create(Game* game, bool win);
    using engine::Layer::init;
    bool init(Game* game, bool win);

    void onEnter() override;
    void leave(float dt);

    bool isWin() const { return win_; }

private:
    Game* game_ = nullptr;
    bool win_ = false;
};
