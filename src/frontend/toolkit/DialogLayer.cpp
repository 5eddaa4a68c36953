/*
 * Shows a message on a modal panel and turns its two buttons into one-time answers. The factories
 * only store the text through init; the view is built and the warning sound played on the first
 * onEnter. Each press hands the dialog to the front listener of its own list and then ends in
 * dispear, which detaches the dialog from its parent. Touch swallowing starts with each onEnter
 * and stops with each onExit.
 */
#include "frontend/toolkit/DialogLayer.h"

#include <utility>

#include "core/SH.h"
#include "core/UT.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kFontSize = 20;
// Text and button positions are in the panel's coordinates, because these nodes are added to the
// panel and not to the layer.
const engine::Vec2 kTextPosition(224, 128);
const engine::Vec2 kConfirmPosition(-1, -1);
const engine::Vec2 kQuitPosition(227, -1);

engine::ui::Button* makeButton(const std::string& normal, const std::string& pressed, const engine::Vec2& position) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(position);
    return button;
}

} // namespace

DialogLayer* DialogLayer::Create(const std::string& key) {
    const std::string text = UT::getConfStr("word", key);
    return CreateStr(text.empty() ? key : text);
}

DialogLayer* DialogLayer::CreateStr(const std::string& text) { return engine::createAutoreleased<DialogLayer>(text); }

bool DialogLayer::init(const std::string& text) {
    if (!engine::Layer::init()) return false;
    text_ = text;
    return true;
}

void DialogLayer::addConfirmListen(Listener listener) { confirmListeners_.push_back(std::move(listener)); }

void DialogLayer::addQuitListen(Listener listener) { quitListeners_.push_back(std::move(listener)); }

void DialogLayer::onEnter() {
    engine::Layer::onEnter();
    // This has to come before the built_ test: onExit ended the swallowing, so a dialog that
    // enters again would otherwise let touches through.
    modal_.swallowTouches(this);
    // A dialog is shown once; entering again keeps the panel it has.
    if (built_) return;
    built_ = true;
    buildView();
}

void DialogLayer::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void DialogLayer::dispear(float) { removeFromParentAndCleanup(true); }

void DialogLayer::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);

    engine::Sprite* panel = engine::Sprite::create("ui/dialog/bg.png");
    panel->setPosition(centre);
    addChild(panel);

    engine::Label* label = engine::Label::createWithSystemFont(text_, "Arial", kFontSize, engine::Size(0, 0),
                                                               engine::TextHAlignment::Center);
    label->setTextColor(engine::Color4B::WHITE);
    label->setPosition(kTextPosition);
    panel->addChild(label);

    SH::playUISound("warning");
    addButtons(panel);
}

void DialogLayer::addButtons(engine::Node* panel) {
    engine::ui::Button* confirm = makeButton("ui/dialog/confirm.png", "ui/dialog/confirmed.png", kConfirmPosition);
    confirm->setName("confirm");
    confirm->addClickEventListener([this](engine::Ref*) { onConfirm(); });
    panel->addChild(confirm);

    engine::ui::Button* quit = makeButton("ui/dialog/quit.png", "ui/dialog/quited.png", kQuitPosition);
    quit->setName("quit");
    quit->addClickEventListener([this](engine::Ref*) { onQuit(); });
    panel->addChild(quit);
}

void DialogLayer::onConfirm() {
    // A listener may drop the last other reference to the dialog.
    engine::RefPtr<DialogLayer> keep(this);
    SH::playUISound("click");
    // With no listener registered the press still closes the dialog.
    if (!confirmListeners_.empty()) confirmListeners_.front()(this);
    dispear(0);
}

void DialogLayer::onQuit() {
    // The sound and dispear run on this object after the listener returns, so it must outlive
    // whatever the listener releases.
    engine::RefPtr<DialogLayer> keep(this);
    if (!quitListeners_.empty()) quitListeners_.front()(this);
    SH::playUISound("click");
    dispear(0);
}
