/*
 * Takes an arena fight from the tap to the loading scene. fight() checks for an opponent and, past
 * the free fights, asks about the price; fight2() requests the opponent's squad, and the reply is
 * read, paid for if need be and turned into a match. All of it is static and works on the dest_
 * statics, so both the ranking and a revenge button can start it.
 */
#include "battle/FightLoading.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/HttpNode.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "frontend/shell/PK.h"
#include "frontend/shell/SquadRecord.h"
#include "frontend/toolkit/DialogLayer.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

// Money price of a paid fight: from 10 at fight 1 to 200 at fight 30.
constexpr float kCostSteps = 30;
constexpr float kFirstCost = 10;
constexpr float kLastCost = 200;

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

} // namespace

// The fraction is cut off. The price follows todaytimes, so it has to be asked for before
// startArenaBattle raises that count.
int PK::getCost() {
    return static_cast<int>(UT::getLinearRange(static_cast<float>(todaytimes), kCostSteps, kFirstCost, kLastCost));
}

void PK::fight() {
    if (dest_user_id == noOpponent) {
        ToastNode::refuse("pknoselect");
        return;
    }
    // Counts 0 to 9 are free, which makes ten fights; the eleventh asks first.
    if (todaytimes < freeFights) {
        fight2();
        return;
    }
    engine::Scene* scene = runningScene();
    if (!scene) return;
    const int cost = getCost();
    DialogLayer* dialog = DialogLayer::CreateStr(UT::getConfStr("word", "pktip1") + std::to_string(cost) + UT::getConfStr("word", "pktip2"));
    scene->addChild(dialog, ZOrder::kDialog);
    dialog->addConfirmListen([cost](DialogLayer*) {
        // Only a check against the price shown. No money is taken until the squad has arrived.
        if (gVar::money < cost) {
            ToastNode::refuse("lackresource");
            ToastNode::refuse("lackMoney");
            return;
        }
        fight2();
    });
}

void PK::fight2() {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    HttpNode* request = HttpNode::Create("type=5&fight_times=" + std::to_string(todaytimes) + "&user_id=" +
                                             std::to_string(gVar::user_id) + "&dest_user_id=" +
                                             std::to_string(dest_user_id),
                                         false, false);
    scene->addChild(request, ZOrder::kDialog);
    request->addConfirmListen([](const std::string& reply) { onEnemySquadReply(reply); });
}

// A fight is paid only for a squad that can be fought, just before it starts.
void PK::onEnemySquadReply(const std::string& reply) {
    MatchSettings::Squad squad = SquadRecord::readSquad(reply, "PK");
    if (squad.empty()) {
        ToastNode::refuse("accessEnemyDataErr");
        return;
    }
    // Free fights skip cutMoney altogether; if a payment fails, no battle starts and the count
    // stays as it was.
    if (todaytimes >= freeFights && !gVar::cutMoney(getCost())) return;
    startArenaBattle(std::move(squad));
}

void PK::startArenaBattle(MatchSettings::Squad squad) {
    MatchSettings::setQmSquadCodeBots(std::move(squad));
    // Counted only here, so a failed request or an unreadable squad uses up no free fight.
    ++todaytimes;
    SD::curStage = Stats_Missions::arenaStage;
    MatchSettings::matchType = MatchSettings::arenaMatch;
    // The squad, stage and match type are all set before this call; keep that order.
    MatchSettings::setupMatchNew();
    SH::playUISound("battlestart");
    engine::Director::getInstance()->replaceScene(FightLoading::create(true));
}
