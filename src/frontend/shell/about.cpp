/*
 * Builds the settings popup on first entry and answers its buttons. A toggle changes its picture,
 * the stored flag in gVar and, for music, the playback in one go, then saves. The channel decides
 * whether the lower part offers more games or a gift code. A code goes out as a request hung on
 * the running scene, and the reply is handled by a static method holding its own copy of the code,
 * so the popup may be closed before the answer arrives.
 */
#include "frontend/shell/about.h"

#include <optional>

#include "core/Data2.h"
#include "core/HttpNode.h"
#include "core/Java.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr std::array<const char*, 2> kMoreGamesChannels{"duskrin", "rusketh"};
const engine::Size kGiftBoxSize(220, 35);

// What an accepted code grants, by its first letter.
struct GiftGrant {
    char letter;
    const char* toast;
    int money;
    int gold;
};
// The letters are compared as they stand, so a capital letter falls through to the other grant.
constexpr std::array<GiftGrant, 3> kLetterGrants{{{'a', "gift_s", 400, 40000},
                                                  {'b', "gift_s", 200, 20000},
                                                  {'s', "gift_01", 200, 50000}}};
constexpr GiftGrant kOtherGrant{'\0', "gift_s", 300, 5000};
// The server's refusals, shown by their own text key.
constexpr int kFirstRefusal = 1;
constexpr int kLastRefusal = 3;

const GiftGrant& grantFor(const std::string& code) {
    for (const GiftGrant& grant : kLetterGrants)
        if (!code.empty() && code.front() == grant.letter) return grant;
    // Reached by an empty code too. For example "b7" grants 200 money and 20000 gold, while "x7"
    // ends here with 300 and 5000.
    return kOtherGrant;
}

// gVar::game_conf index of toggle i.
std::size_t confIndex(int i) { return static_cast<std::size_t>(i + 1); }

engine::ui::Button* addButton(engine::Node* panel, const std::string& normal, const std::string& pressed,
                              const std::string& name, float x, float y) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setName(name);
    button->setPosition(x, y);
    panel->addChild(button);
    return button;
}

} // namespace

const std::array<std::string, 2 * about::toggleCount> about::btnname_list_about{"music1", "music2", "sound1",
                                                                                "sound2"};

about* about::create() { return engine::createAutoreleased<about>(); }

bool about::init() { return engine::Layer::init(); }

// Swaps 0 and 1. Anything else becomes 0, so the result can always index a picture pair.
int about::getValue(int x) { return x == 0 || x == 1 ? 1 - x : 0; }

bool about::showsMoreGames(const std::string& channel) {
    for (const char* moreGames : kMoreGamesChannels)
        if (channel == moreGames) return true;
    return false;
}

// Null for an index outside the toggles and also before buildView has run; onToggle relies on this
// to ignore such calls.
engine::ui::Button* about::toggle(int i) const {
    return i >= 0 && i < toggleCount ? toggles_[static_cast<std::size_t>(i)] : nullptr;
}

int about::toggleState(int i) const { return i >= 0 && i < toggleCount ? states_[static_cast<std::size_t>(i)] : 0; }

void about::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    // A second entry needs the touch swallowing again, as onExit ended it, but the children are
    // still there and must not be added twice.
    if (built_) return;
    built_ = true;
    buildView();
}

void about::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void about::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    engine::Sprite* panel = engine::Sprite::create("ui/main/about/about.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    for (int i = 0; i < toggleCount; ++i) addToggle(panel, i);
    engine::ui::Button* close = addButton(panel, "ui/public/close.png", "ui/public/closeed.png", "close", 783, 422);
    close->addClickEventListener([this](engine::Ref*) {
        SH::playUISound("close");
        // The removal may free this layer along with the listener, so it has to stay the last
        // statement.
        removeFromParentAndCleanup(true);
    });
    if (showsMoreGames(Data2::getChannel())) addMoreGames(panel);
    else addGiftBox(panel);
}

// A stored flag other than 0 counts as on.
void about::addToggle(engine::Node* panel, int i) {
    // The state runs opposite to the flag: 0 means on and 1 means off, because it picks the
    // picture and the "on" picture comes first in each pair.
    states_[static_cast<std::size_t>(i)] = gVar::game_conf[confIndex(i)] != 0 ? 0 : 1;
    engine::ui::Button* button = engine::ui::Button::create();
    button->setName(std::to_string(i));
    // The rows go downwards: music at 350, sound at 284.
    button->setPosition(670, 350 - 66 * static_cast<float>(i));
    panel->addChild(button);
    button->addClickEventListener([this, i](engine::Ref*) { onToggle(i); });
    toggles_[static_cast<std::size_t>(i)] = button;
    showToggle(i);
}

void about::showToggle(int i) {
    const int state = states_[static_cast<std::size_t>(i)];
    auto picture = [i](int shown) {
        return "ui/result/pause/" + btnname_list_about[static_cast<std::size_t>(2 * i + shown)] + ".png";
    };
    // The pressed picture is that of the other state, so holding the button previews what a click
    // will give. Toggle 1 switched off shows entry 3, "sound2", and entry 2 while pressed.
    toggles_[static_cast<std::size_t>(i)]->loadTextures(picture(state), picture(getValue(state)), "");
}

void about::onToggle(int i) {
    if (!toggle(i)) return;
    SH::playUISound("click");
    int& state = states_[static_cast<std::size_t>(i)];
    state = getValue(state);
    showToggle(i);
    int& flag = gVar::game_conf[confIndex(i)];
    // State and flag must flip together to stay opposites. A stored flag of 5 counts as on and
    // becomes 0, while the state goes from 0 to 1.
    flag = flag == 0 ? 1 : 0;
    // Music is already playing, so it has to be paused or resumed here; for the sound toggle the
    // flag alone is changed.
    if (i == musicToggle) {
        if (flag != 0) SH::resumeMusic();
        else SH::pauseMusic();
    }
    gVar::saveRestData();
}

void about::addMoreGames(engine::Node* panel) {
    engine::ui::Button* button = addButton(panel, "ui/main/about/moregame.png", "", "moregame", 680, 100);
    button->addClickEventListener([](engine::Ref*) {
        SH::playUISound("click");
        Java::moreGame();
    });
}

void about::addGiftBox(engine::Node* panel) {
    giftBox_ = engine::ui::EditBox::create(kGiftBoxSize, engine::Scale9Sprite::create("ui/chat/sendEdit.png"),
                                           engine::Scale9Sprite::create("ui/chat/sendEdit.png"));
    giftBox_->setName("gift");
    giftBox_->setPosition(engine::Vec2(674, 140));
    giftBox_->setPlaceHolder(UT::getConfStr("battleTip", "catpkno4"));
    giftBox_->setFontColor(engine::Color3B::BLACK);
    giftBox_->setMaxLength(longestCode);
    giftBox_->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    giftBox_->setDelegate(this);
    panel->addChild(giftBox_);
    engine::Sprite* tip = engine::Sprite::create("ui/main/about/gifttip.png");
    tip->setPosition(630, 90);
    panel->addChild(tip);
    engine::ui::Button* redeem = addButton(panel, "ui/daily/btn.png", "", "redeem", 747, 90);
    redeem->addClickEventListener([this](engine::Ref*) { onRedeem(); });
}

void about::onRedeem() {
    SH::playUISound("click");
    // There is no box on channels with the more-games button; the code is then empty and refused
    // below.
    code_ = giftBox_ ? giftBox_->getText() : "";
    if (code_.empty()) {
        ToastNode::refuse("catwordNULL");
        return;
    }
    if (gVar::user_id == 0) {
        ToastNode::refuse("lacknet");
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    HttpNode* request = HttpNode::accessGift(code_);
    // The request belongs to the scene and not to the popup, so closing the popup doesn't take it
    // away.
    scene->addChild(request, ZOrder::kRequest);
    // The code is captured by value and this is not captured, which keeps the callback valid after
    // the popup is gone.
    request->addConfirmListen([code = code_](const std::string& reply) { onGiftReply(code, reply); });
}

// The server answers with a number: 1 to 3 refuse, any other grants by the
// code's first letter. A reply that is no number grants nothing.
void about::onGiftReply(const std::string& code, const std::string& reply) {
    // An empty result means the reply was no number, which differs from the number 0: that one is
    // outside the refusals and grants.
    const std::optional<int> answer = HttpNode::numberReply(reply);
    if (!answer) {
        ToastNode::refuse("networkerr");
        return;
    }
    if (*answer >= kFirstRefusal && *answer <= kLastRefusal) {
        // The text key is built from the number, so a reply of 2 shows "gift_2".
        ToastNode::show(ToastNode::Create("gift_" + std::to_string(*answer)));
        return;
    }
    const GiftGrant& grant = grantFor(code);
    ToastNode::show(ToastNode::Create(grant.toast));
    gVar::addMoney(grant.money);
    gVar::addGold(grant.gold);
}
