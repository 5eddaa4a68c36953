/*
 * Shows a dialog that checks a typed name, sends it to the server and reports an accepted one. The
 * first onEnter builds the view; Confirm then runs passesChecks, sendName and, once the request is
 * answered, onReply. Two forms of the name travel together: the GBK bytes, which are measured and
 * sent, and the typed text, which the listener gets. A failed check or a refusal leaves the dialog
 * open for another try.
 */
#include "frontend/toolkit/NameEdit.h"

#include <optional>
#include <string_view>

#include "core/Chinese.h"
#include "core/HttpNode.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr std::string_view kForbiddenCharacters = "~` $";
constexpr int kRefusedReply = -2;
const engine::Size kEditBoxSize(350, 40);
const engine::Vec2 kEditBoxPosition(395, 252);
const engine::Vec2 kConfirmPosition(-1, -1);
const engine::Vec2 kQuitPosition(227, -1);

engine::ui::Button* makeButton(const char* normal, const char* pressed, const engine::Vec2& position,
                               const char* name) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(position);
    button->setName(name);
    return button;
}

// A name that does not convert whole is never sent: a zero byte would cut
// the converted text short.
bool toServerEncoding(const std::string& typed, std::string& gbk) {
    // The conversion rewrites gbk in place, from utf-8 to gbk as its arguments say, and 0 is taken
    // as success.
    gbk = typed;
    return typed.find('\0') == std::string::npos && Chinese::GBKToUTF8(gbk, "utf-8", "gbk") == 0;
}

// The byte count picks the message: a single ASCII letter is 1 byte and gives modifynameerr1,
// while 0 stands for a name that did not convert.
std::string lengthRefusal(std::size_t bytes) { return "modifynameerr" + std::to_string(bytes); }

} // namespace

NameEdit* NameEdit::create() { return engine::createAutoreleased<NameEdit>(); }

bool NameEdit::init() { return engine::Layer::init(); }

void NameEdit::addConfirmListen(const Listener& listener) { listeners_.push_back(listener); }

void NameEdit::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    if (built_) return;
    built_ = true;
    buildView();
}

void NameEdit::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void NameEdit::dispear(float) { removeFromParentAndCleanup(true); }

void NameEdit::modifyName(float) {}

void NameEdit::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    engine::Sprite* panel = engine::Sprite::create("ui/pk/bg.png");
    panel->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(panel);

    editBox_ = engine::ui::EditBox::create(kEditBoxSize, engine::Scale9Sprite::create("ui/pk/nameedit1.png"),
                                           engine::Scale9Sprite::create("ui/pk/nameedit2.png"));
    editBox_->setName("name");
    editBox_->setPosition(kEditBoxPosition);
    editBox_->setPlaceHolder(UT::getConfStr("word", "modifynametip"));
    editBox_->setFontColor(engine::Color3B::BLACK);
    // Five characters of two GBK bytes each make exactly the 10 bytes passesChecks allows.
    editBox_->setMaxLength(maxCharacters);
    editBox_->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    editBox_->setDelegate(this);
    // The box hangs on the layer, so its position is in layer coordinates, unlike the buttons,
    // which are placed within the panel.
    addChild(editBox_);

    engine::ui::Button* confirm = makeButton("ui/dialog/confirm.png", "ui/dialog/confirmed.png", kConfirmPosition,
                                             "confirm");
    confirm->addClickEventListener([this](engine::Ref*) { onConfirm(); });
    panel->addChild(confirm);
    engine::ui::Button* quit = makeButton("ui/dialog/quit.png", "ui/dialog/quited.png", kQuitPosition, "quit");
    quit->addClickEventListener([this](engine::Ref*) {
        SH::playUISound("click");
        dispear(0);
    });
    panel->addChild(quit);
}

// The money test only spares a request that could not be paid for; nothing is taken until onReply.
bool NameEdit::passesChecks(const std::string& typed, std::string& gbk) {
    if (gVar::money < price) {
        ToastNode::refuse("lackresource");
        return false;
    }
    if (typed.empty()) {
        ToastNode::refuse("modifynameerr");
        return false;
    }
    if (!toServerEncoding(typed, gbk)) {
        ToastNode::refuse(lengthRefusal(0));
        return false;
    }
    if (!Chinese::checkLaw(gbk)) return false;
    if (gbk.size() < shortestBytes || gbk.size() > longestBytes) {
        ToastNode::refuse(lengthRefusal(gbk.size()));
        return false;
    }
    if (gbk.find_first_of(kForbiddenCharacters) != std::string::npos) {
        ToastNode::refuse("catwordLaw");
        return false;
    }
    return true;
}

void NameEdit::onConfirm() {
    SH::playUISound("click");
    const std::string typed = editBox_->getText();
    std::string gbk;
    if (passesChecks(typed, gbk)) sendName(typed, gbk);
}

void NameEdit::sendName(const std::string& typed, const std::string& gbk) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Encoding the name keeps a byte such as & from being read as the start of another parameter.
    HttpNode* request = HttpNode::Create(
        "type=8&user_id=" + std::to_string(gVar::user_id) + "&name=" + Chinese::UrlEncode(gbk), false, false);
    scene->addChild(request, ZOrder::kRequest);
    // The request can outlast the dialog's time on the stage, for instance after Quit, so the
    // callback holds a reference. The typed text is copied because the box may change meanwhile.
    engine::RefPtr<NameEdit> self(this);
    request->addConfirmListen([self, typed](std::string reply) { self->onReply(typed, reply); });
}

// The server answers with a number: -2 refuses the name, any other accepts
// it. Both cost the price; a reply of any other form is no answer.
void NameEdit::onReply(const std::string& typed, const std::string& reply) {
    const std::optional<int> answer = HttpNode::numberReply(reply);
    if (!answer) {
        ToastNode::refuse("networkerr");
        return;
    }
    // Payment waits until the reply is known to be a number, so a network failure costs nothing.
    // The balance may have changed since the confirm, so the charge can still fail here.
    if (!gVar::cutMoney(price)) return;
    if (*answer == kRefusedReply) {
        ToastNode::refuse("modifynameerr");
        return;
    }
    // The listener may release the dialog, which is still used below.
    engine::RefPtr<NameEdit> keep(this);
    if (!listeners_.empty()) listeners_.front()(typed);
    setVisible(false);
    dispear(0);
}
