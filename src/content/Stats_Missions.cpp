/*
 * Owns the mission table and completes its rows as they are added. The number of rows already
 * filed serves as the stage index of the row in the making, and rewards, squad looks and warnings
 * all read it. A squad is therefore built with keepExtra and u first, and addItem is called right
 * after, before another row is filed. Rows without a mode also use up the shared map rotation, so
 * the order of the calls decides which map a stage gets.
 */
#include "content/Stats_Missions.h"

#include <utility>

#include "content/Stats_Classes.h"
#include "content/Stats_Misc.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "engine/Log.h"

std::vector<std::unique_ptr<Stats_Missions>> Stats_Missions::itemAr;
std::vector<Stats_Missions*> Stats_Missions::missAr;
std::vector<Stats_Missions*> Stats_Missions::chalAr;
std::vector<TMissionMap> Stats_Missions::maps;
int Stats_Missions::iMap = 0;
std::vector<std::unique_ptr<TExtra>> Stats_Missions::squadExtras;

namespace {

constexpr int kAutoReward = -1;
constexpr int kRewardBase = 100;
constexpr int kRewardPerLevel = 25;
constexpr int kSoloAllies = 1;
constexpr int kSoloEnemies = 7;
constexpr int kChallengeLevelBonus = 2;

// Squad looks widen with the stage: "hero" + a number in lo..hi for every
// stage up to `lastStage`.
struct LookRange {
    int lastStage;
    int lo;
    int hi;
};

// Sorted by lastStage, because squadLook takes the first range that reaches the stage. Stage 4
// passes the first entry and draws "hero5" or "hero6".
constexpr LookRange kLookRanges[] = {
    {3, 5, 5},  {8, 5, 6},  {13, 5, 7},  {18, 5, 8},  {23, 4, 8},  {28, 3, 8},   {33, 2, 8},
    {38, 1, 8}, {43, 1, 9}, {48, 1, 10}, {53, 1, 11}, {58, 1, 12}, {59, 11, 12},
};

// Slots 0 to 2 stand for difficulties 1 to 3. Stage 1, slot 1 asks for level 11, so the reward is
// 11 * 25 + 100 = 375; slot 2 asks for level 30 and gives 850.
int stageReward(int stage, int slot) {
    return Stats_Misc::getLevelReq(stage, slot + 1) * kRewardPerLevel + kRewardBase;
}

} // namespace

// Defined here with the destructor because the header only forward-declares UnitInfo, and
// destroying the squad's unique_ptrs needs the full type.
Stats_Missions::Stats_Missions() = default;

Stats_Missions::~Stats_Missions() = default;

void Stats_Missions::addItem(const std::string& title, const std::string& mode, int score, const std::string& map,
                             int allies, int enemies, Rewards rewards, Squad squad, const std::string& description,
                             std::unique_ptr<TExtra> heroExtra, std::unique_ptr<TMissionExtra> extra) {
    auto row = std::make_unique<Stats_Missions>();
    row->title = title;
    row->mode = mode;
    row->score = score;
    row->map = map;
    row->allies = allies;
    row->enemies = enemies;
    row->rewards.assign(rewards.begin(), rewards.end());
    row->squad = std::move(squad);
    row->extra = extra ? std::move(extra) : std::make_unique<TMissionExtra>();
    row->heroExtra = heroExtra ? std::move(heroExtra) : std::make_unique<TExtra>();
    row->description = description;

    if (row->mode.empty()) takeNextMap(*row);
    // Must follow takeNextMap, which may have just set the mode: a rotation row that draws "dom"
    // with score 0 gets 80.
    if (row->score == 0) row->score = Stats_Misc::getGameModeStartscore(row->mode);
    const int stage = static_cast<int>(itemAr.size());
    for (std::size_t slot = 0; slot < row->rewards.size(); ++slot) {
        TMixIntStr& reward = row->rewards[slot];
        if (reward.isString == 0 && reward.amount == kAutoReward) {
            reward.amount = stageReward(stage, static_cast<int>(slot));
        }
    }
    if (!row->squad.empty()) row->enemies = static_cast<int>(row->squad.size());
    // A titled row can't ask for a bonus of 0, since 0 counts as not given and becomes 2.
    if (!row->title.empty() && row->extra->levelBonus == 0) row->extra->levelBonus = kChallengeLevelBonus;

    row->index = stage;
    auto& list = row->title.empty() ? missAr : chalAr;
    row->listIndex = static_cast<int>(list.size());
    // The raw pointer stays valid after the move below and when itemAr grows, since only the
    // unique_ptr moves and the row stays in place.
    list.push_back(row.get());
    itemAr.push_back(std::move(row));
}

void Stats_Missions::takeNextMap(Stats_Missions& row) {
    if (iMap < 0 || iMap >= static_cast<int>(maps.size())) {
        engine::Log::warning("missions: no map pair left for stage " + std::to_string(itemAr.size()));
        // The row keeps its empty mode and is still filed, so later stage indices don't shift.
        return;
    }
    const TMissionMap& pair = maps[static_cast<std::size_t>(iMap)];
    row.mode = pair.mode;
    row.map = pair.map;
    // A mode without teams overrides the typed line-up: a 4 against 4 row that draws "one" becomes
    // 1 against 7. Rows that bring their own mode don't pass through here.
    if (Stats_Misc::getGameModeTeams(row.mode) == 0) {
        row.allies = kSoloAllies;
        row.enemies = kSoloEnemies;
    }
    ++iMap;
}

std::unique_ptr<UnitInfo> Stats_Missions::u(const std::string& classKey, const std::string& variant,
                                            const std::string& name, TExtra* extra) {
    auto hero = Stats_Classes::newHero(classKey, variant, name);
    if (extra) hero->attachExtra(extra);
    std::string look = squadLook();
    if (!look.empty()) hero->look = std::move(look);
    return hero;
}

std::string Stats_Missions::squadLook() {
    const int stage = static_cast<int>(itemAr.size());
    for (const LookRange& range : kLookRanges) {
        if (stage <= range.lastStage) return "hero" + std::to_string(UT::irand(range.lo, range.hi));
    }
    return {};
}

TExtra* Stats_Missions::keepExtra(std::unique_ptr<TExtra> extra) {
    squadExtras.push_back(std::move(extra));
    return squadExtras.back().get();
}

Stats_Missions* Stats_Missions::getItemAt(int stage) {
    if (itemAr.empty()) Init();
    if (stage < 0 || stage >= static_cast<int>(itemAr.size())) return itemAr.front().get();
    return itemAr[static_cast<std::size_t>(stage)].get();
}

void Stats_Missions::clear() {
    missAr.clear();
    chalAr.clear();
    itemAr.clear();
    // Released after the rows, because the squad enemies in them were given these records.
    squadExtras.clear();
    maps.clear();
    iMap = 0;
}
