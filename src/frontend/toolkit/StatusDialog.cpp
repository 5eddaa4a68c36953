/*
 * Shows the rest panel for one hero and waits for its condition to be raised elsewhere. The video
 * button only starts the video and gets no result back, so the repeated check of gVar::hero_status
 * is what ends the dialog. The close button removes it without telling a listener.
 */
#include "frontend/toolkit/StatusDialog.h"

#include "content/UnitInfo.h"
#include "core/Deposit.h"
#include "core/SH.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

namespace {

const engine::Vec2 kVideoPosition(225, 10);
const engine::Vec2 kClosePosition(430, 200);

} // namespace

StatusDialog* StatusDialog::Create(int heroIndex) { return engine::createAutoreleased<StatusDialog>(heroIndex); }

bool StatusDialog::init(int heroIndex) {
    // heroRested indexes hero_status with hero_ unchecked, so an index outside 0 to heroCount - 1
    // has to fail here.
    if (!engine::Node::init() || heroIndex < 0 || heroIndex >= gVar::heroCount) return false;
    hero_ = heroIndex;
    return true;
}

void StatusDialog::addConfirmListen(const Listener& listener) { listeners_.push_back(listener); }

void StatusDialog::onEnter() {
    engine::Node::onEnter();
    modal_.swallowTouches(this);
    // Touch swallowing restarts on each entry because onExit stops it, but a second entry must not
    // add another panel or poll.
    if (built_) return;
    built_ = true;
    buildView();
    schedule(&StatusDialog::update2, pollSeconds);
}

void StatusDialog::onExit() {
    modal_.stopSwallowing();
    engine::Node::onExit();
}

void StatusDialog::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* panel = engine::Sprite::create("ui/dialog/status/bg.png");
    panel->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(panel);

    engine::ui::Button* video = engine::ui::Button::create("ui/dialog/status/btn.png");
    video->setName("video");
    video->setPosition(kVideoPosition);
    video->addClickEventListener([this](engine::Ref*) {
        SH::playUISound("click");
        Deposit::goVideo(Deposit::videoRestHero, hero_);
    });
    panel->addChild(video);

    engine::ui::Button* close = engine::ui::Button::create("ui/public/close.png", "ui/public/closeed.png");
    close->setName("close");
    close->setPosition(kClosePosition);
    close->addClickEventListener([this](engine::Ref*) {
        SH::playUISound("close");
        removeFromParentAndCleanup(true);
    });
    panel->addChild(close);
}

bool StatusDialog::heroRested() const {
    return gVar::hero_status[static_cast<std::size_t>(hero_)] == UnitInfo::fullCondition;
}

void StatusDialog::update2(float) {
    if (done_ || !heroRested()) return;
    done_ = true;
    // The listener or the removal may drop the last other reference, so this one keeps the dialog
    // alive until the function returns. done_ is already set, so no later tick can report the rest
    // twice.
    engine::RefPtr<StatusDialog> keep(this);
    SH::playUISound("ucommand");
    if (!listeners_.empty()) listeners_.front()();
    removeFromParentAndCleanup(true);
}
