/*
 * Builds a modal panel with a message and two buttons: one hands the stored address to the
 * platform, the other removes the panel. Both texts are static and so shared by all instances. The
 * message is read once, when the first onEnter builds the view, so it has to be set before the
 * dialog joins a scene; the address is read at each tap of the download button.
 */
#include "frontend/toolkit/DialogTipUpdate.h"

#include "core/Java.h"
#include "core/SH.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

std::string DialogTipUpdate::newVersion;
std::string DialogTipUpdate::newVersionUrl;

namespace {

constexpr float kFontSize = 20;
const engine::Size kTextBox(240, 130);
const engine::Vec2 kTextPosition(224, 90);
const engine::Color4B kTextColour(engine::Color3B{234, 220, 135});

engine::ui::Button* addButton(engine::Node* panel, const std::string& name, const std::string& normal,
                              const std::string& pressed, const engine::Vec2& position) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setName(name);
    // With the anchor at the lower left, a position names the button's lower left corner within
    // the panel.
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(position);
    panel->addChild(button);
    return button;
}

} // namespace

DialogTipUpdate* DialogTipUpdate::Create() { return engine::createAutoreleased<DialogTipUpdate>(); }

bool DialogTipUpdate::init() { return engine::Layer::init(); }

void DialogTipUpdate::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    // Entering again only takes the touches back; a second build would stack another backdrop and
    // panel over the first.
    if (built_) return;
    built_ = true;
    buildView();
}

void DialogTipUpdate::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void DialogTipUpdate::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);

    engine::Sprite* panel = engine::Sprite::create("ui/dialog/bg_update.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);

    engine::Label* text = engine::Label::createWithSystemFont(newVersion, "Arial", kFontSize, kTextBox,
                                                              engine::TextHAlignment::Center,
                                                              engine::TextVAlignment::Top);
    text->setTextColor(kTextColour);
    text->setPosition(kTextPosition);
    panel->addChild(text);

    SH::playUISound("warning");
    addButton(panel, "download", "ui/dialog/download.png", "ui/dialog/downloaded.png", {-1, -1})
        ->addClickEventListener([this](engine::Ref*) { onDownload(); });
    addButton(panel, "quit", "ui/dialog/quit.png", "ui/dialog/quited.png", {227, -1})
        ->addClickEventListener([this](engine::Ref*) { onQuit(); });
}

// The dialog stays up, so the player may try again.
void DialogTipUpdate::onDownload() {
    SH::playUISound("click");
    Java::update(newVersionUrl);
}

void DialogTipUpdate::onQuit() {
    // Removal may drop the last other reference while the button's callback is still running, so
    // this one keeps the object alive until the method returns.
    engine::RefPtr<DialogTipUpdate> keep(this);
    SH::playUISound("close");
    removeFromParentAndCleanup(true);
}
