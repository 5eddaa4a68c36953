/*
 * Asks for an aiming mode while the battle stands still. The first onEnter builds one button per
 * row of kChoices and pauses the game; a press goes through choose, which applies the mode,
 * resumes the battle and removes the dialog. Without a game the dialog still opens and closes, but
 * a choice changes nothing.
 */
#include "frontend/toolkit/DialogMaxLvl.h"

#include "battle/Game.h"
#include "battle/Hud.h"
#include "core/SH.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

namespace {

struct Choice {
    const char* name;
    const char* picture;
    engine::Vec2 position;
    int mode;
};
const Choice kChoices[] = {
    {"manual", "ui/dialog/mode1.png", {44, -18}, DialogMaxLvl::kManual},
    {"automatic", "ui/dialog/mode2.png", {249, -18}, DialogMaxLvl::kAutomatic},
};

// On the very first stage the HUD's hint follows the choice.
constexpr int kHintStages = 1;

} // namespace

DialogMaxLvl* DialogMaxLvl::Create(Game* game) { return engine::createAutoreleased<DialogMaxLvl>(game); }

bool DialogMaxLvl::init(Game* battle) {
    if (!engine::Layer::init()) return false;
    game_ = battle;
    return true;
}

void DialogMaxLvl::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    if (built_) return;
    built_ = true;
    buildView();
    // Pausing happens on the first entry only; applyToBattle is the step here that lifts it.
    if (game_) game_->paused = true;
}

void DialogMaxLvl::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void DialogMaxLvl::buildView() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    engine::Sprite* panel = engine::Sprite::create("ui/dialog/bg_mode.png");
    panel->setPosition(window.width / 2, window.height / 2);
    addChild(panel);
    SH::playUISound("warning");
    for (const Choice& choice : kChoices) {
        engine::ui::Button* button = engine::ui::Button::create(choice.picture);
        button->setName(choice.name);
        button->setAnchorPoint({0, 0});
        button->setPosition(choice.position);
        // The listener keeps its own copy of the mode, since choice refers to another row on the
        // next pass.
        button->addClickEventListener([this, mode = choice.mode](engine::Ref*) { choose(mode); });
        panel->addChild(button);
    }
}

void DialogMaxLvl::choose(int mode) {
    // Removing this dialog may drop the last reference to it.
    const engine::RefPtr<DialogMaxLvl> keep(this);
    if (game_) applyToBattle(mode);
    removeFromParentAndCleanup(true);
}

void DialogMaxLvl::applyToBattle(int mode) {
    Hud* hud = game_->hud;
    // The mode goes to the HUD only when an aimer exists as well; otherwise it is recorded
    // directly through gVar.
    if (hud && game_->aimer) hud->setShotMode(mode);
    else gVar::selectMode(mode);
    game_->paused = false;
    if (hud && gVar::getStageSize() == kHintStages) {
        // The hand hint stays visible for manual aiming and is hidden for automatic; a HUD without
        // that child is left alone.
        if (engine::Node* hint = hud->getChildByTag(Hud::kFirstStageHandTag)) hint->setVisible(mode == kManual);
    }
}
