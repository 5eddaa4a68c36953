/*
 * Turns the release of a back key into the HUD's pause action in a battle, or into a quit dialog
 * elsewhere. The key listener lives from onEnter to onExit, and both of these clear the static
 * flag that onBackKey tests before it does anything else.
 */
#include "frontend/toolkit/KeyLayer.h"

#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Maps.h"
#include "core/Java.h"
#include "core/ZOrder.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "frontend/toolkit/DialogLayer.h"

bool KeyLayer::showing = false;

KeyLayer* KeyLayer::Create(Game* game) { return engine::createAutoreleased<KeyLayer>(game); }

bool KeyLayer::init(Game* battle) {
    if (!engine::Layer::init()) return false;
    game_ = battle;
    return true;
}

void KeyLayer::onEnter() {
    engine::Layer::onEnter();
    listener_ = engine::EventListenerKeyboard::create();
    listener_->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back || key == engine::KeyCode::Escape || key == engine::KeyCode::Backspace)
            onBackKey();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                                  this);
    // The flag is static and outlives the layer, so one left set by an earlier scene would block
    // the key here.
    showing = false;
}

void KeyLayer::onExit() {
    showing = false;
    if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_ = nullptr;
    engine::Layer::onExit();
}

// In a battle the HUD's pause action sets the flag when it opens the pause
// layer; the tutorial map has no pause.
void KeyLayer::onBackKey() {
    if (showing) return;
    // This branch returns even when no pause is opened, so the quit dialog cannot appear while a
    // game is set.
    if (game_) {
        const bool guide = MatchSettings::useMap && MatchSettings::useMap->assetName == "guide";
        if (!guide && game_->hud) game_->hud->pauseAction();
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    DialogLayer* dialog = scene ? DialogLayer::Create("quitGame") : nullptr;
    if (!dialog) return;
    // Set only once the dialog exists; a failed Create leaves the key working. Both answers clear
    // it again.
    showing = true;
    dialog->addConfirmListen([](DialogLayer*) {
        showing = false;
        Java::exitApp();
    });
    dialog->addQuitListen([](DialogLayer*) { showing = false; });
    scene->addChild(dialog, ZOrder::kQuitDialog);
    Java::showAdScreen(0);
}
