/*
 * Runs a message strip through its life as a chain in which each step starts the next. Entering
 * the scene builds the strip and its opening action, whose end schedules hide; hide runs the
 * closing action, whose end removes the toast. A toast that never enters a scene therefore never
 * starts or ends this chain.
 */
#include "frontend/toolkit/ToastNode.h"

#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

constexpr float kBarY = 150;
constexpr float kClosedScaleY = 0.1f;
constexpr float kOpenSeconds = 0.1f;
constexpr float kHoldSeconds = 1.2f;
constexpr float kTextY = 36;
constexpr float kFontSize = 16;

} // namespace

ToastNode* ToastNode::Create(const std::string& key) {
    const std::string text = UT::getConfStr("word", key);
    // An entry that is present but empty also falls back to the key.
    return CreateStr(text.empty() ? key : text);
}

ToastNode* ToastNode::CreateStr(const std::string& text) { return engine::createAutoreleased<ToastNode>(text); }

void ToastNode::refuse(const std::string& key) {
    // The sound plays even when there is no running scene to show the toast on.
    show(Create(key));
    SH::playUISound("warning");
}

void ToastNode::show(ToastNode* toast) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && toast) scene->addChild(toast, ZOrder::kToast);
}

bool ToastNode::init(const std::string& text) {
    if (!engine::Layer::init()) return false;
    text_ = text;
    return true;
}

void ToastNode::onEnter() {
    engine::Layer::onEnter();
    // Paired with stopSwallowing in onExit, so touches are blocked only while the toast is on a
    // scene.
    modal_.swallowTouches(this);
    // A toast is shown once; entering again keeps the strip it has.
    if (!bar_) buildView();
}

void ToastNode::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void ToastNode::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    ModalMask::addBackdrop(this, ModalMask::Backdrop::Clear);

    bar_ = engine::Sprite::create("ui/public/guide.png");
    bar_->setPosition(win.width / 2, kBarY);
    // The strip starts at a tenth of its height, and the action below unfolds it to full size.
    bar_->setScaleY(kClosedScaleY);
    addChild(bar_);

    engine::Label* label = engine::Label::createWithSystemFont(text_, "Arial", kFontSize, engine::Size(0, 0),
                                                               engine::TextHAlignment::Center);
    label->setTextColor(engine::Color4B::WHITE);
    // The position is in the strip's own space, and as its child the text is squeezed and
    // stretched along with it.
    label->setPosition(win.width / 2, kTextY);
    bar_->addChild(label);

    bar_->runAction(engine::Sequence::create(engine::ScaleTo::create(kOpenSeconds, 1, 1),
                                             engine::CallFunc::create([this] { closeAfterHold(); })));
}

// The hold begins only after the opening action, so hide starts 0.1 + 1.2 = 1.3 s after that
// action began, or slightly later with frame timing.
void ToastNode::closeAfterHold() { scheduleOnce(&ToastNode::hide, kHoldSeconds); }

void ToastNode::hide(float) {
    // hide is public and may be called before the toast has entered a scene, when there is no
    // strip to close.
    if (!bar_) return;
    bar_->runAction(engine::Sequence::create(engine::ScaleTo::create(kOpenSeconds, 1, kClosedScaleY),
                                             engine::CallFunc::create([this] { removeSelf(); })));
}

void ToastNode::removeSelf() {
    // Called from the strip's own action: stay alive until this call returns.
    engine::RefPtr<ToastNode> keep(this);
    removeFromParentAndCleanup(true);
}
