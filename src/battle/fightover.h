#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"

class Game;

// The banner that closes every battle: a win or defeat title over the final
// score board, then the arena result dialog after an arena fight or the
// result screen after any other battle.
class fightover : public engine::Layer {
public:
    static constexpr float pkDelay = 1.5f;
    static constexpr float resultDelay = 4.0f;

    static fightover* Create(Game* game, bool win);
    using engine::Layer::init;
    bool init(Game* battle, bool win);
    void onEnter() override;
    void onExit() override;

    // Opens the arena result dialog.
    void goPk(float dt);
    // Opens the result screen.
    void dispear(float dt);

    bool isWin() const { return win_; }
    // The step of the progress report a won battle sends for the first open
    // stages; 0 for none.
    static int reportStep(int openStages);

    engine::Sprite* background = nullptr;

private:
    void sendProgressReport() const;

    Game* game_ = nullptr;
    bool win_ = false;
};
