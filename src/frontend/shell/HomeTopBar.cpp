/*
 * Builds the bottom bar and ties it to the home scene it sits in. The buttons are made once, on
 * entry or at the first show or hide, whichever comes first. Clicks call the scene's switchPage or
 * startPK; the scene in turn calls the show and hide methods here, which also switch its top
 * between game name and return button.
 */
#include "frontend/shell/HomeTopBar.h"

#include <string>

#include "core/SH.h"
#include "core/ZOrder.h"
#include "engine/Director.h"
#include "frontend/shell/HomeScene.h"

HomeTopBar* HomeTopBar::create() { return engine::createAutoreleased<HomeTopBar>(); }

bool HomeTopBar::init() { return engine::Layer::init(); }

// Null while detached or under another kind of parent. It is looked up at each use, so no stored
// scene pointer can go stale.
HomeScene* HomeTopBar::home() const { return dynamic_cast<HomeScene*>(getParent()); }

void HomeTopBar::onEnter() {
    engine::Layer::onEnter();
    if (!built_) build();
}

void HomeTopBar::build() {
    built_ = true;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    bar_ = engine::Sprite::create("ui/main/bottorm_bar.png");
    bar_->setPosition(win.width / 2, 25);
    addChild(bar_);
    for (int i = 0; i < pageButtonCount; ++i) {
        // The index is also the page number, so pictures must follow the page order. Button 2 uses
        // hero2.png, hero21.png when pressed and hero2ed.png when disabled, and sits at x 88 * 2 +
        // 5 = 181.
        const std::string base = "ui/main/btn/hero" + std::to_string(i);
        engine::ui::Button* button = engine::ui::Button::create(base + ".png", base + "1.png", base + "ed.png");
        button->setName(std::to_string(i));
        button->setAnchorPoint({0, 0});
        button->setPosition(buttonPitch * static_cast<float>(i) + 5, 0);
        button->addClickEventListener([this, i](engine::Ref*) {
            SH::playUISound("menu");
            if (HomeScene* scene = home()) scene->switchPage(i);
        });
        addChild(button, ZOrder::kStatusDialog);
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    start_ = engine::ui::Button::create("ui/main/startBattleBtn.png", "ui/main/startBattleBtned.png");
    start_->setName("start");
    start_->setPosition(win.width - 100, 23);
    start_->addClickEventListener([this](engine::Ref*) {
        HomeScene* scene = home();
        if (!scene) return;
        // page() would not do here: a scene opened on the arena page reports it before the reply
        // has come, while this flag waits for the reply.
        if (scene->isArenaPageShown()) {
            scene->startPK();
            return;
        }
        SH::playUISound("battlestart");
        scene->switchPage(HomeScene::lineUpPage);
    });
    addChild(start_);
}

// The argument is ignored; the page comes from the scene, or is the map when there is none. A page
// number above 5 leaves all six buttons enabled.
void HomeTopBar::showBottormBtn(int) {
    if (!built_) build();
    HomeScene* scene = home();
    const int page = scene ? scene->page() : HomeScene::campaignPage;
    for (int i = 0; i < pageButtonCount; ++i) {
        engine::ui::Button* button = buttons_[static_cast<std::size_t>(i)];
        button->setVisible(true);
        button->setEnabled(i != page);
        // Enabled governs the touches and bright the picture, so both are set together.
        button->setBright(i != page);
    }
    bar_->setVisible(true);
    start_->setVisible(page == HomeScene::campaignPage || page == HomeScene::arenaPage);
    if (scene) scene->showGameName();
}

void HomeTopBar::hideBottorm() {
    if (!built_) build();
    bar_->setVisible(false);
    start_->setVisible(false);
    for (engine::ui::Button* button : buttons_) button->setVisible(false);
    if (HomeScene* scene = home()) scene->showTopReturn();
}
