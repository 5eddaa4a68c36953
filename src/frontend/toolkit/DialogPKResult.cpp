/*
 * Reports the outcome of an arena fight and then draws the result. The first onEnter sends the
 * query through an HttpNode on the running scene; either its reply or the watch timer noticing
 * that the node has left the scene leads to showResult, which draws once. Building the view also
 * pays the gold, through getRewardGold. Leaving the stage cancels the wait, and the confirm button
 * replaces the whole scene.
 */
#include "frontend/toolkit/DialogPKResult.h"

#include "battle/FightLoading.h"
#include "content/Stats_Misc.h"
#include "core/HttpNode.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/NumNode.h"

namespace {

const char* const kWatchKey = "DialogPKResult.watch";
constexpr float kWatchSeconds = 0.1f;

// Points by outcome and by how much better the opponent's rank is.
constexpr int kBigGap = 90;
// A row is chosen by outcome and a field by rank gap; the far-better field applies from a gap of
// kBigGap upwards.
struct Points {
    int opponentNotBetter;
    int opponentBetter;
    int opponentFarBetter;
};
constexpr Points kWonPoints{3, 5, 8};
constexpr Points kLostPoints{1, 2, 2};

constexpr float kRewardBaseShare = 0.8f;
constexpr float kWonRewardShare = 0.6f;
constexpr float kLostRewardShare = 0.3f;
constexpr float kRewardFrom = 70;
constexpr float kRewardTo = 1000;

constexpr int kNumberStyle = 1;
const engine::Vec2 kConfirmPosition(119, -5);
const engine::Vec2 kPointsPosition(161, 150);
const engine::Vec2 kGoldPosition(351, 150);
const engine::Vec2 kRankPosition(161, 112);
const engine::Vec2 kTitlePosition(300, 110);
constexpr float kTitleScale = 1.2f;

} // namespace

DialogPKResult* DialogPKResult::Create(int userId, int rankId, int destUserId, int destRankId, bool win,
                                       const std::string& name, const std::string& destName) {
    return engine::createAutoreleased<DialogPKResult>(userId, rankId, destUserId, destRankId, win, name, destName);
}

bool DialogPKResult::init(int user, int rank, int destUser, int destRank, bool won, const std::string& ownName,
                          const std::string& otherName) {
    if (!engine::Layer::init()) return false;
    userId = user;
    rankId = rank;
    destUserId = destUser;
    destRankId = destRank;
    win = won;
    name = ownName;
    destName = otherName;
    return true;
}

void DialogPKResult::onEnter() {
    engine::Layer::onEnter();
    SH::playUISound("droparmor");
    modal_.swallowTouches(this);
    // An entry after the view is drawn sends nothing. If the dialog left while still waiting,
    // onExit cleared request_, so entering again sends the report anew.
    if (!shown_ && !request_) sendResult();
}

void DialogPKResult::onExit() {
    stopListening();
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

// A smaller rank number is the better rank, so a positive gap means a better opponent. With rankId
// 500, an opponent at 450 gives gap 50 and 5 points for a win; one at 410 gives gap 90 and 8
// points. A loss gives 2 in both cases, and 1 when the gap is zero or negative.
int DialogPKResult::getScore() const {
    const Points& points = win ? kWonPoints : kLostPoints;
    const int gap = rankId - destRankId;
    if (gap <= 0) return points.opponentNotBetter;
    return gap < kBigGap ? points.opponentBetter : points.opponentFarBetter;
}

// The stored value makes the payment happen once, however often the amount is read. Both casts
// drop the fraction: if the curve yields 500, base is 400, and the reward is 240 for a win or 120
// for a loss.
int DialogPKResult::getRewardGold() {
    if (rewardGold_) return *rewardGold_;
    const auto top = static_cast<float>(SD::getHighestLevel());
    const int base =
        static_cast<int>(UT::getCurvedRange(top, Stats_Misc::maxLvl, kRewardFrom, kRewardTo) * kRewardBaseShare);
    rewardGold_ = static_cast<int>(static_cast<float>(base) * (win ? kWonRewardShare : kLostRewardShare));
    gVar::addGold(*rewardGold_);
    return *rewardGold_;
}

int DialogPKResult::getRankId() const { return win ? destRankId : rankId; }

// The default title id, the same for any reply.
int DialogPKResult::getMilitary(const std::string&) { return 1; }

// The id is range-checked before it becomes part of a file name. A reply read as 7 gives
// "ui/pk/title/t7.png"; one read as 100, or as no number, gives "ui/pk/title/t1.png".
std::string DialogPKResult::titlePicture(const std::string& reply) {
    const std::optional<int> id = HttpNode::numberReply(reply);
    const bool known = id && *id >= 0 && *id <= kLastTitle;
    return "ui/pk/title/t" + std::to_string(known ? *id : getMilitary(reply)) + ".png";
}

std::string DialogPKResult::resultQuery() const {
    return "type=7&user_id=" + std::to_string(userId) + "&dest_user_id=" + std::to_string(destUserId) +
           "&result=" + (win ? "1" : "0");
}

void DialogPKResult::sendResult() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    HttpNode* node = scene ? HttpNode::Create(resultQuery(), false, false) : nullptr;
    // With no scene or no node there is nothing to wait for, so the view comes at once with the
    // default title.
    if (!node) {
        showResult("");
        return;
    }
    // Holding a reference keeps the node valid for watchRequest, which asks for its parent after
    // the scene may have dropped it.
    request_ = node;
    *listening_ = true;
    scene->addChild(node, ZOrder::kDialog);
    node->addConfirmListen([this, listening = listening_](const std::string& reply) {
        // The flag is captured separately because it must be readable even when the dialog is
        // gone; this is used only after the flag allows it.
        if (*listening) showResult(reply);
    });
    // A refused or lost report ends with its node leaving the scene.
    schedule([this](float dt) { watchRequest(dt); }, kWatchSeconds, kWatchKey);
}

void DialogPKResult::watchRequest(float) {
    if (request_ && !request_->getParent()) showResult("");
}

// No reply reaches a dialog that has left the stage.
void DialogPKResult::stopListening() {
    *listening_ = false;
    unschedule(kWatchKey);
    request_.reset();
}

void DialogPKResult::showResult(const std::string& reply) {
    // Both the reply and the watch can arrive here; the first one wins, so the view is not built
    // twice.
    if (shown_) return;
    shown_ = true;
    unschedule(kWatchKey);
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    engine::Sprite* panel = engine::Sprite::create(std::string("ui/pk/result/bg") + (win ? "1" : "0") + ".png");
    panel->setPosition(window.width / 2, window.height / 2);
    addChild(panel);

    engine::ui::Button* confirm =
        engine::ui::Button::create("ui/dialog/resource/confirm.png", "ui/dialog/resource/confirmed.png");
    confirm->setName("confirm");
    confirm->setAnchorPoint({0, 0});
    confirm->setPosition(kConfirmPosition);
    confirm->addClickEventListener([this](engine::Ref*) { leave(); });
    panel->addChild(confirm);

    addNumbers(panel);

    engine::Sprite* title = engine::Sprite::create(titlePicture(reply));
    title->setName("title");
    title->setAnchorPoint({0, 0});
    title->setPosition(kTitlePosition);
    title->setScale(kTitleScale);
    panel->addChild(title);
}

void DialogPKResult::addNumbers(engine::Node* panel) {
    const struct {
        const char* what;
        int value;
        engine::Vec2 position;
    } numbers[] = {
        {"points", getScore(), kPointsPosition},
        {"gold", getRewardGold(), kGoldPosition},
        {"rank", getRankId(), kRankPosition},
    };
    for (const auto& number : numbers) {
        NumNode* node = NumNode::Create(kNumberStyle, number.value, engine::Color3B::WHITE);
        node->setName(number.what);
        node->setPosition(number.position);
        panel->addChild(node);
    }
}

void DialogPKResult::leave() {
    SH::playUISound("click");
    engine::Director::getInstance()->replaceScene(FightLoading::create(false));
}
