/*
 * Shows a popup with seven day buttons and takes today's reward through a server request. The
 * state lives in gVar: daily_times fixes both the day and the reward row, and daily_today says
 * whether that day can still be taken. A press runs through acceptDaily and sendTake, and the
 * reply arrives in onTakeReply, which grants the row before moving the count on. The button itself
 * changes later, when the timed update2 finds pending_ set.
 */
#include "frontend/shell/Daily.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "content/UnitInfo.h"
#include "core/HttpNode.h"
#include "core/Java.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "frontend/shell/HomeMaskBtn.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

// Positions are in panel coordinates: day 0 is centred at x 81 and day 6 at 681, and each caption
// starts 25 to the left of its centre.
constexpr float kDayPitch = 100;
constexpr float kDayX = 81;
constexpr float kCaptionX = 56;
// Set once the player has closed the popup the first time.
constexpr std::size_t kDailySeenFlag = 6;
const engine::Color3B kCaptionColour{238, 204, 80};

struct DayLook {
    const char* normal;
    const char* pressed;
    const char* disabled;
};

constexpr DayLook kClosedDay{"ui/daily/unbtn.png", "ui/daily/unbtn.png", ""};
constexpr DayLook kOpenDay{"ui/daily/btn.png", "ui/daily/btned.png", "ui/daily/unbtn.png"};
constexpr DayLook kTakenDay{"ui/daily/btn.png", "ui/daily/btned.png", "ui/daily/accepted.png"};

// With daily_times 9, today is 2: days 0 and 1 look taken, day 2 is open while daily_today is
// nonzero, and days 3 to 6 are closed. An unknown count gives today -1, so every day is closed.
// The result refers to one of the three constants above, and addDay compares its address.
const DayLook& lookOf(int day) {
    const int today = Daily::today();
    if (day < today) return kTakenDay;
    if (day == today && gVar::daily_today != 0) return kOpenDay;
    return kClosedDay;
}

void darkAndDisabled(engine::ui::Button* button) {
    button->setBright(false);
    button->setEnabled(false);
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

std::string takeQuery() {
    return "type=2&user_id=" + std::to_string(gVar::user_id) + "&gold=" + std::to_string(gVar::gold) +
           "&money=" + std::to_string(gVar::money) + "&stage=" + std::to_string(gVar::getStageSize()) +
           "&hero_level=" + std::to_string(gVar::getHeroTopLevel()) +
           "&hero_num=" + std::to_string(gVar::getHeroCount());
}

} // namespace

Daily* Daily::create() { return engine::createAutoreleased<Daily>(); }

bool Daily::init() { return engine::Layer::init(); }

// The negative case is split off because % keeps the sign in C++: -7 % 7 is 0 and would pass for
// the first day.
int Daily::today() { return gVar::daily_times < 0 ? -1 : gVar::daily_times % daysPerWeek; }

bool Daily::laterWeek() { return gVar::daily_times >= daysPerWeek; }

// A count of 9 gives day 2 of a later week, so row 2 + 7 = 9, which is 2000 gold. An unknown count
// falls back to row 0, which keeps the table index valid.
int Daily::rewardRow() { return std::max(today(), 0) + (laterWeek() ? daysPerWeek : 0); }

// Only gun rows need room; a level of -1 in guns_lvl marks a free slot.
bool Daily::hasRoomFor(int row) {
    if (def_daily_item_type[static_cast<std::size_t>(row)] != kindGun) return true;
    return std::find(gVar::guns_lvl.begin(), gVar::guns_lvl.end(), -1) != gVar::guns_lvl.end();
}

// The range test must come first, because hasRoomFor indexes the table without checking. A hero
// row returns true even when the hero is already owned, so that day still counts as taken.
bool Daily::grantReward(int row) {
    if (row < 0 || row >= rewardRows || !hasRoomFor(row)) return false;
    const int amount = def_daily_item_num[static_cast<std::size_t>(row)];
    switch (def_daily_item_type[static_cast<std::size_t>(row)]) {
    case kindGold: gVar::addGold(amount); break;
    case kindMoney: gVar::addMoney(amount); break;
    case kindHero: grantHero(amount); break;
    case kindGun: return gVar::InsertGun(amount, gunRarity, gunLevel) >= 0;
    default: return false;
    }
    return true;
}

// Unlocking an owned hero again would rebuild him at level 1 with a second
// set of starting guns, so he is left as he is.
void Daily::grantHero(int hero) {
    if (gVar::hero_unlock[static_cast<std::size_t>(hero)] != gVar::heroOwned) gVar::unlockHero(hero);
}

engine::ui::Button* Daily::dayButton(int day) const {
    if (day < 0 || day >= daysPerWeek) return nullptr;
    return dayButtons_[static_cast<std::size_t>(day)];
}

void Daily::onEnter() {
    engine::Layer::onEnter();
    // Swallowing starts on every entry, ahead of the built_ test, because onExit stops it every
    // time; the view itself is built only once.
    modal_.swallowTouches(this);
    if (built_) return;
    built_ = true;
    buildView();
}

void Daily::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void Daily::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    engine::Sprite* panel = addSprite(this, "ui/daily/bg.png", win.width / 2, win.height / 2);
    pending_ = false;
    for (int day = 0; day < daysPerWeek; ++day) addDay(panel, day);
    addCloseButton(panel);
    schedule([this](float dt) { update2(dt); }, refreshInterval, "daily_update2");
    Java::showAdScreen(2);
}

void Daily::addDay(engine::Node* panel, int day) {
    const float x = kDayPitch * static_cast<float>(day) + kDayX;
    // The column's own row, not today's: day 2 shows row 2 in the first week and row 9 later. Its
    // kind selects the picture, and the caption key changes from "d3" to "t3" in the same way.
    const std::size_t row = static_cast<std::size_t>(day + (laterWeek() ? daysPerWeek : 0));
    addSprite(panel, "ui/daily/daily" + std::to_string(def_daily_item_type[row]) + ".png", x, 106);
    engine::Sprite* plate = addSprite(panel, "ui/daily/di.png", x, 144);
    NumNode* number = NumNode::Create(1, day + 1, engine::Color3B::WHITE);
    number->setPosition(19, 2);
    number->setScale(0.85f);
    plate->addChild(number);

    const std::string key = (laterWeek() ? "t" : "d") + std::to_string(day + 1);
    engine::Label* caption = engine::Label::createWithSystemFont(UT::getConfStr("daily", key), "Arial", 16);
    caption->setName("caption" + std::to_string(day));
    caption->setTextColor(engine::Color4B(kCaptionColour));
    caption->setAnchorPoint({0, 0});
    caption->setPosition(kDayPitch * static_cast<float>(day) + kCaptionX, 59);
    panel->addChild(caption);

    const DayLook& look = lookOf(day);
    engine::ui::Button* button = engine::ui::Button::create(look.normal, look.pressed, look.disabled);
    button->setName(std::to_string(day));
    button->setPosition(x, 26);
    // Closed days stay enabled on purpose, so that a press reaches acceptDaily and gets its
    // refusal message.
    if (&look == &kTakenDay) darkAndDisabled(button);
    else button->addClickEventListener([this, day](engine::Ref*) { acceptDaily(day); });
    panel->addChild(button);
    dayButtons_[static_cast<std::size_t>(day)] = button;
}

void Daily::addCloseButton(engine::Node* panel) {
    engine::ui::Button* button = engine::ui::Button::create("ui/public/close.png", "ui/public/closeed.png");
    button->setName("close");
    button->setPosition(732, 186);
    button->addClickEventListener([this](engine::Ref*) { close(); });
    panel->addChild(button);
}

// The first close leads to the campaign map.
void Daily::close() {
    int& seen = gVar::guide_story[kDailySeenFlag];
    if (seen != 0) {
        SH::playUISound("close");
        removeFromParentAndCleanup(true);
        return;
    }
    // The flag is saved before the scene changes, so later closes only remove the popup.
    seen = 1;
    gVar::saveRestData();
    SH::playUISound("menu");
    engine::Director::getInstance()->replaceScene(HomeScene::Create(HomeScene::campaignPage));
}

// Only today's open reward is taken; a gun the inventory has no room for is
// refused before the server counts the day.
void Daily::acceptDaily(int day) {
    if (day != today() || gVar::daily_today == 0) {
        ToastNode::refuse("undaily");
        return;
    }
    if (!hasRoomFor(rewardRow())) {
        ToastNode::refuse("fullwp");
        return;
    }
    sendTake(day);
}

void Daily::sendTake(int day) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Remembered because today() has already moved on by the time update2 marks the button.
    takenDay_ = day;
    HttpNode* request = HttpNode::Create(takeQuery(), false, false);
    // The request hangs on the running scene and its listener holds a reference to this layer, so
    // a reply that comes after the popup was closed still finds a live object and grants the
    // reward.
    scene->addChild(request, ZOrder::kRequest);
    engine::RefPtr<Daily> self(this);
    request->addConfirmListen([self](const std::string& reply) { self->onTakeReply(reply); });
}

// The server answers a granted reward with a number; anything else is no
// answer and grants nothing.
void Daily::onTakeReply(const std::string& reply) {
    // daily_today is tested again here: once one reply has granted the reward it is 0, so a second
    // reply to a repeated press grants nothing.
    if (!HttpNode::numberReply(reply) || gVar::daily_today == 0) {
        ToastNode::refuse("networkerr");
        return;
    }
    // The grant comes before the count goes up, since rewardRow() is worked out from daily_times.
    // It can still fail if the last free gun slot was filled while the request was under way, and
    // then the day stays open.
    if (!grantReward(rewardRow())) {
        ToastNode::refuse("fullwp");
        return;
    }
    gVar::daily_today = 0;
    // Stops at INT_MAX, because overflow would be undefined and a negative count means unknown.
    if (gVar::daily_times < INT_MAX) ++gVar::daily_times;
    pending_ = true;
    gVar::hero_status.fill(UnitInfo::fullCondition);
    // Saved only after the reward, the count and the heroes' condition have all changed, so they
    // are stored together.
    gVar::saveRestData();
    ToastNode::show(ToastNode::Create("dailysuccess"));
    SH::playUISound("sell");
    HomeMaskBtn::refresh = true;
}

void Daily::update2(float) {
    if (!pending_) return;
    pending_ = false;
    engine::ui::Button* button = dayButton(takenDay_);
    if (!button) return;
    // The open look has unbtn.png as its disabled picture, so the taken set is loaded before the
    // button is disabled; otherwise it would look closed instead of accepted.
    button->loadTextures(kTakenDay.normal, kTakenDay.pressed, kTakenDay.disabled);
    darkAndDisabled(button);
}
