#pragma once

#include "core/ModalMask.h"
#include "engine/Layer.h"

class Game;

// The in-battle choice of manual or automatic aiming on the first stages.
// While it is up the battle is paused and every touch goes to it; a choice
// sets the HUD and the saved shoot mode, resumes the battle and closes it.
class DialogMaxLvl : public engine::Layer {
public:
    // The aimer's and the saved shoot mode's values.
    static constexpr int kManual = 1;
    static constexpr int kAutomatic = 0;

    // game is null outside a battle.
    static DialogMaxLvl* Create(Game* game);
    using engine::Layer::init;
    bool init(Game* battle);
    void onEnter() override;
    void onExit() override;

    // What a button press does.
    void choose(int mode);

private:
    void buildView();
    void applyToBattle(int mode);

    Game* game_ = nullptr;
    ModalMask modal_;
    bool built_ = false;
};
