#include <array>
#include <cctype>
#include <cstddef>
#include <optional>
#include <vector>

#include "battle/FightLoading.h"
#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Missions.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/HttpNode.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frontend/shell/PK.h"
#include "frontend/toolkit/DialogLayer.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr std::size_t kRecordLength = 26;
constexpr std::size_t kFieldWidth = 2;
constexpr int kNone = -1;
// Money price of a paid fight: from 10 at fight 1 to 200 at fight 30.
constexpr float kCostSteps = 30;
constexpr float kFirstCost = 10;
constexpr float kLastCost = 200;

// The thirteen fields of a squad hero record, in their order on the wire.
enum Field {
    hero, level, gun1, gun1Level, gun1Rarity, gun2, gun2Level, gun2Rarity,
    tier1, tier2, tier3, attachment, equipment, fieldCount
};
using Fields = std::array<int, fieldCount>;

struct Hand {
    Field row;
    Field level;
    Field rarity;
};
constexpr std::array<Hand, 2> kHands{{{gun1, gun1Level, gun1Rarity}, {gun2, gun2Level, gun2Rarity}}};
constexpr std::array<Field, UnitInfo::tierCount> kTiers{tier1, tier2, tier3};
const std::array<const Stats_Perks::List*, UnitInfo::tierCount> kTierLists{
    &Stats_Perks::perk0Ar, &Stats_Perks::perk1Ar, &Stats_Perks::perk2Ar};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool within(int value, std::size_t size) { return value >= 0 && at(value) < size; }
bool noneOrWithin(int value, std::size_t size) { return value == kNone || within(value, size); }

// "00".."99", or a "-" and one digit.
std::optional<int> twoCharacterNumber(const std::string& text) {
    const bool digits = std::isdigit(static_cast<unsigned char>(text[0])) != 0;
    if (!digits && text[0] != '-') return std::nullopt;
    if (!std::isdigit(static_cast<unsigned char>(text[1]))) return std::nullopt;
    return UT::parseWholeInt(text);
}

// Read strictly by position.
std::optional<Fields> readFields(const std::string& record) {
    if (record.size() != kRecordLength) return std::nullopt;
    Fields fields{};
    for (int f = 0; f < fieldCount; ++f) {
        const std::optional<int> value = twoCharacterNumber(record.substr(at(f) * kFieldWidth, kFieldWidth));
        if (!value) return std::nullopt;
        fields[at(f)] = *value;
    }
    return fields;
}

// The position in the tier's perk list a choice stands for.
int tierPerk(const Fields& fields, int tier) {
    const int choice = fields[at(kTiers[at(tier)])];
    return gVar::def_hero_upgrade[at(fields[hero])][at(2 * tier + choice)];
}

bool inTables(const Fields& fields) {
    if (!within(fields[hero], gVar::heroCount) || fields[level] < 1) return false;
    for (const Hand& hand : kHands) {
        if (!within(fields[hand.row], Stats_Guns::itemAr.size()) || fields[hand.level] < 1) return false;
        if (fields[hand.rarity] < kNone || fields[hand.rarity] > gVar::maxRarity) return false;
    }
    for (int tier = 0; tier < UnitInfo::tierCount; ++tier) {
        const int choice = fields[at(kTiers[at(tier)])];
        if (choice == kNone) continue;
        if (choice != 0 && choice != 1) return false;
        if (!within(tierPerk(fields, tier), kTierLists[at(tier)]->size())) return false;
    }
    return noneOrWithin(fields[attachment], Stats_Perks::weapAr.size()) &&
           noneOrWithin(fields[equipment], Stats_Perks::armorAr.size());
}

std::string listKey(const Stats_Perks::List& list, int position) {
    return position == kNone ? "" : list[at(position)]->key;
}

std::unique_ptr<UnitInfo> buildBot(const Fields& fields) {
    const auto h = at(fields[hero]);
    auto bot = std::make_unique<UnitInfo>();
    bot->classKey = gVar::def_hero_cls[h];
    bot->level = fields[level];
    bot->flaw = gVar::def_hero_flawn[h];
    bot->trait = gVar::def_hero_trait[h];
    bot->killstreak = gVar::def_hero_streak[h];
    bot->condition = UnitInfo::fullCondition;
    for (int tier = 0; tier < UnitInfo::tierCount; ++tier) {
        const bool none = fields[at(kTiers[at(tier)])] == kNone;
        const std::string key = none ? "none" : (*kTierLists[at(tier)])[at(tierPerk(fields, tier))]->key;
        bot->perkTiers.emplace_back(key, "none", CPerks::choiceFirst);
    }
    bot->attachment = listKey(Stats_Perks::weapAr, fields[attachment]);
    bot->equipment = listKey(Stats_Perks::armorAr, fields[equipment]);
    // A rarity of -1 lets the gun draw its own.
    const auto gun = [&fields](const Hand& hand) {
        return std::make_unique<GunInfo>(Stats_Guns::itemAr[at(fields[hand.row])]->name, fields[hand.level],
                                         fields[hand.rarity], true);
    };
    bot->primary = gun(kHands[0]);
    bot->secondary = gun(kHands[1]);
    // The hero's pictures, under the hero's display name: the record is
    // not one of the player's own heroes.
    bot->look = "hero" + std::to_string(h + 1);
    bot->name = UT::getConfStr("heroname", bot->look);
    bot->InitStats(1.0f);
    return bot;
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

} // namespace

std::unique_ptr<UnitInfo> PK::botFromRecord(const std::string& record) {
    const std::optional<Fields> fields = readFields(record);
    if (!fields || !inTables(*fields)) return nullptr;
    return buildBot(*fields);
}

MatchSettings::Squad PK::squadFromReply(const std::string& reply) {
    std::vector<std::string> records;
    UT::split(reply, "_", records);
    MatchSettings::Squad squad;
    for (const std::string& record : records) {
        if (record.empty()) continue;
        if (auto bot = botFromRecord(record)) {
            squad.push_back(std::move(bot));
        } else {
            engine::Log::warning("PK: squad record left out: " + HttpNode::replyForLog(record));
        }
    }
    return squad;
}

int PK::getCost() {
    return static_cast<int>(UT::getLinearRange(static_cast<float>(todaytimes), kCostSteps, kFirstCost, kLastCost));
}

void PK::fight() {
    if (dest_user_id == noOpponent) {
        ToastNode::refuse("pknoselect");
        return;
    }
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
    MatchSettings::Squad squad = squadFromReply(reply);
    if (squad.empty()) {
        ToastNode::refuse("accessEnemyDataErr");
        return;
    }
    if (todaytimes >= freeFights && !gVar::cutMoney(getCost())) return;
    startArenaBattle(std::move(squad));
}

void PK::startArenaBattle(MatchSettings::Squad squad) {
    MatchSettings::setQmSquadCodeBots(std::move(squad));
    ++todaytimes;
    SD::curStage = Stats_Missions::arenaStage;
    MatchSettings::matchType = MatchSettings::arenaMatch;
    MatchSettings::setupMatchNew();
    SH::playUISound("battlestart");
    engine::Director::getInstance()->replaceScene(FightLoading::create(true));
}
