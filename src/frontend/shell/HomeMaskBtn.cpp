/*
 * Shows the daily reward button with a badge for the rewards taken, and opens the reward popup on
 * a tap. A scheduled check redraws the button whenever the static refresh flag is set. A tap with
 * the daily state still unknown first asks the server; a good reply is stored in gVar, requests a
 * redraw and opens the popup.
 */
#include "frontend/shell/HomeMaskBtn.h"

#include <array>
#include <optional>

#include "core/HttpNode.h"
#include "core/SH.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "frontend/shell/Daily.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

// Badges for 0, 1 and 2 rewards taken; every other count shows the first.
constexpr std::array<const char*, 3> kBadges{"ui/main/gift/daily3.png", "ui/main/gift/daily1.png",
                                             "ui/main/gift/daily2.png"};

} // namespace

bool HomeMaskBtn::refresh = false;

HomeMaskBtn* HomeMaskBtn::create() { return engine::createAutoreleased<HomeMaskBtn>(); }

bool HomeMaskBtn::init() { return engine::Layer::init(); }

void HomeMaskBtn::onEnter() {
    engine::Layer::onEnter();
    // Requests the first drawing, which the scheduled check then carries out.
    refresh = true;
    schedule([this](float dt) { check(dt); }, checkInterval, "daily_button_check");
}

void HomeMaskBtn::check(float) {
    if (!refresh) return;
    refresh = false;
    showBtn();
}

// The unknown state -1 and counts from 3 up fall back to the badge for 0, which keeps the index
// inside the table.
std::string HomeMaskBtn::badgeOf(int times) {
    if (times < 0 || times >= static_cast<int>(kBadges.size())) return kBadges[0];
    return kBadges[static_cast<std::size_t>(times)];
}

void HomeMaskBtn::showBtn() {
    // Rebuilds from scratch, so button_ points to a new object after each redraw.
    removeAllChildrenWithCleanup(true);
    button_ = engine::ui::Button::create("ui/main/gift/dailyBtn.png");
    button_->setName("daily");
    button_->setPosition(47, 110);
    engine::Sprite* badge = engine::Sprite::create(badgeOf(gVar::daily_times));
    badge->setAnchorPoint({0, 0});
    badge->setPosition(0, 0);
    button_->addChild(badge);
    button_->addClickEventListener([this](engine::Ref*) { onPressed(); });
    addChild(button_);
}

void HomeMaskBtn::onPressed() {
    if (gVar::user_id == 0) {
        ToastNode::refuse("useridnull");
        return;
    }
    // The value -1 means the state has not been fetched. The popup then waits for the reply, so
    // this tap opens nothing yet.
    if (gVar::daily_times == -1) {
        requestState();
        return;
    }
    openPopup();
}

// The reply handler needs nothing of the button, which may be gone by then.
void HomeMaskBtn::requestState() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    HttpNode* request = HttpNode::Create("type=1&user_id=" + std::to_string(gVar::user_id), false, false);
    scene->addChild(request, ZOrder::kRequest);
    request->addConfirmListen([](const std::string& reply) { onStateReply(reply); });
}

// The reply "2|1" stores 2 as daily_times and 1 as daily_today. Both parts are parsed before
// either is stored, so a bad reply leaves the old state whole. Negative times are refused, which
// keeps -1 free as the mark for unknown.
bool HomeMaskBtn::takeState(const std::string& reply) {
    const std::size_t bar = reply.find('|');
    if (bar == std::string::npos) return false;
    const std::optional<int> times = HttpNode::numberReply(reply.substr(0, bar));
    const std::optional<int> today = HttpNode::numberReply(reply.substr(bar + 1));
    if (!times || !today || *times < 0) return false;
    gVar::daily_times = *times;
    gVar::daily_today = *today;
    return true;
}

void HomeMaskBtn::onStateReply(const std::string& reply) {
    if (!takeState(reply)) {
        ToastNode::refuse("networkerr");
        return;
    }
    // The badge depends on daily_times, which has just changed.
    refresh = true;
    openPopup();
}

void HomeMaskBtn::openPopup() {
    // Looked up anew because the reply may arrive after the scene has changed.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->addChild(Daily::create(), ZOrder::kDialog);
    SH::playUISound("menu");
}
