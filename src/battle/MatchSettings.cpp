/*
 * Prepares the static set-up of the next battle from the current stage's mission row. The order
 * matters: the line-up becomes SD::squad, the hero records are rebuilt and the squad's heroes
 * enter useBots, and then the opponents are appended, whose teams depend on the useTeams value
 * worked out on the way. useBots holds plain pointers into records owned elsewhere, so it has to
 * let go of a record before its owner frees it.
 */
#include "battle/MatchSettings.h"

#include <algorithm>
#include <cstddef>

#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/Math2.h"
#include "core/SD.h"
#include "core/UT.h"
#include "core/gVar.h"

int MatchSettings::matchType = MatchSettings::campaignMatch;
bool MatchSettings::campaign = false;
TMap* MatchSettings::useMap = nullptr;
std::string MatchSettings::useMode;
int MatchSettings::useScore = 0;
std::string MatchSettings::useMod;
bool MatchSettings::useTeams = false;
std::vector<UnitInfo*> MatchSettings::useBots;
TMissionExtra* MatchSettings::useExtra = nullptr;
const std::vector<std::string> MatchSettings::heroNames{"Rodriguez", "Volkov", "Kafka"};
// Owns the opposing squad across set-ups: setupMatchNew frees randomBots_ but leaves these records
// until setQmSquadCodeBots replaces them.
MatchSettings::Squad MatchSettings::opponents_;
MatchSettings::Squad MatchSettings::randomBots_;

namespace {

constexpr int kEvilNameCount = 12;
constexpr const char* kStoryMap = "guide";
constexpr const char* kRandomBotVariant = "enemy";
// Opponent levels: the stage's level requirement spread by a random factor,
// kept within 1 .. maxLvl + 5; later stages make their random bots tougher.
constexpr float kLevelSpreadLow = 0.8f;
constexpr float kLevelSpreadHigh = 1.2f;
constexpr float kLowestOpponentLevel = 1;
constexpr float kHighestOpponentLevel = Stats_Misc::maxLvl + 5;
constexpr int kLastStageOfPlainBots = 24;
constexpr float kLateBotLevelFactor = 1.2f;
// Fatigue of the coming match: 1, plus this for every empty squad place.
constexpr float kTiredPerEmptyPlace = 0.2f;
constexpr int kEmptyPlace = -1;

bool isHeroSlot(int hero) {
    return 0 <= hero && hero < gVar::heroCount;
}

// A line-up entry: 0 empty, h + 1 member h, -(h + 1) leader h. An entry
// naming no hero slot counts as empty.
int heroOfEntry(int entry) {
    // The range is checked before the sign is used. Entry 3 and entry -3 both give hero 2, as
    // member and as leader, while 0 falls through to -0 - 1, which is kEmptyPlace.
    if (entry < -gVar::heroCount || entry > gVar::heroCount) return kEmptyPlace;
    return entry > 0 ? entry - 1 : -entry - 1;
}

bool isLeaderEntry(int entry) {
    return entry < 0 && heroOfEntry(entry) != kEmptyPlace;
}

bool isMemberEntry(int entry) {
    return entry > 0 && heroOfEntry(entry) != kEmptyPlace;
}

} // namespace

std::string MatchSettings::getRandEvilName() {
    return UT::getConfStr("evilNames", "evil" + std::to_string(UT::irand(1, kEvilNameCount)));
}

const MatchSettings::Squad& MatchSettings::qmSquadCodeBots() {
    return opponents_;
}

void MatchSettings::setQmSquadCodeBots(Squad squad) {
    // Has to run before the clear: the old records are found in useBots by comparing addresses
    // with opponents_, and an emptied list would match nothing and leave dangling pointers behind.
    // The new squad enters useBots only at the next setupMatchNew.
    dropFromUseBots(opponents_);
    opponents_.clear();
    for (auto& record : squad) {
        if (record) opponents_.push_back(std::move(record));
    }
}

void MatchSettings::setupMatchNew() {
    // useBots lets go of every record before any of them is freed.
    useBots.clear();
    randomBots_.clear();
    useMod.clear();
    useExtra = nullptr;
    initSquad();
    // Reset for each set-up because initSelfHero adds to it; without this the fatigue would pile
    // up from match to match.
    SD::soloTired = 1.0f;
    if (matchType == campaignMatch) {
        initSelfHero();
        const Stats_Missions& row = currentRow();
        if (row.squad.empty()) {
            addRandomBots(row);
        } else {
            addSquadOpponents(row);
        }
    } else if (matchType == arenaMatch || matchType == chatDuel) {
        initSelfHero();
        // These records fight at the level they arrived with; no level is drawn for them here,
        // unlike for mission opponents.
        for (const auto& opponent : opponents_) addOpponent(*opponent);
    }
    // A tried hero's record is built already and fights this battle.
    gVar::tryOverHero();
}

// A line-up of 2, -4, 0, 2, 5 gives the squad 3, 1, 4: hero 3 leads, the repeated hero 1 is taken
// once and the 0 is skipped. With five allies two -1 places follow. A squad longer than the row's
// allies is not cut.
void MatchSettings::initSquad() {
    const Stats_Missions& row = currentRow();
    const auto& lineUp = gVar::array_list[static_cast<std::size_t>(row.index)];
    SD::squad.clear();
    // A hero stands in a line-up once; a stored row naming him again fields
    // no second fighter on his record.
    const auto addHero = [](int hero) {
        if (std::find(SD::squad.begin(), SD::squad.end(), hero) == SD::squad.end()) SD::squad.push_back(hero);
    };
    const auto leader = std::find_if(lineUp.begin(), lineUp.end(), isLeaderEntry);
    if (leader != lineUp.end()) addHero(heroOfEntry(*leader));
    // Only positive entries are taken here, so a second leader entry in the row is ignored.
    for (const int entry : lineUp) {
        if (isMemberEntry(entry)) addHero(heroOfEntry(entry));
    }
    while (static_cast<int>(SD::squad.size()) < row.allies) SD::squad.push_back(kEmptyPlace);
}

void MatchSettings::initSelfHero() {
    // useBots lets go of the old hero records before they are freed.
    useBots.clear();
    for (int hero = 0; hero < gVar::heroCount; ++hero) gVar::rebuildHero(hero);

    const Stats_Missions& row = currentRow();
    useMap = Stats_Maps::getMap(campaign ? kStoryMap : row.map);
    useMode = row.mode;
    useScore = row.score;
    useMod.clear();
    // Has to be settled before the first team is assigned, since the heroes below and addOpponent
    // both read useTeams.
    useTeams = Stats_Misc::getGameModeTeams(useMode) != 0;
    useExtra = row.extra.get();

    // Two empty places raise the fatigue from 1 to 1.4. Only -1 places count; a locked hero who is
    // skipped below adds nothing.
    for (const int place : SD::squad) {
        if (place == kEmptyPlace) SD::soloTired += kTiredPerEmptyPlace;
    }
    for (const int place : SD::squad) {
        if (!isHeroSlot(place)) continue;
        // Fetched only after the rebuild above, because the pointer goes into useBots and has to
        // name the new record.
        UnitInfo* hero = gVar::heroes[static_cast<std::size_t>(place)].get();
        if (!hero) continue; // a locked hero stays out
        hero->team = useTeams ? playerTeam : noTeam;
        hero->attachExtra(row.heroExtra.get());
        useBots.push_back(hero);
    }
}

void MatchSettings::addSquadOpponents(const Stats_Missions& row) {
    for (const auto& enemy : row.squad) {
        int level = opponentLevel(row);
        const float bonus = enemy->getExtra().squadLevelBonus;
        // Added after the clamp in opponentLevel, so it can lift the level past the usual ceiling;
        // the cast drops the fraction, so 10 plus 2.5 gives 12.
        if (bonus != 0) level = static_cast<int>(static_cast<float>(level) + bonus);
        enemy->setupLevelStats(level);
        addOpponent(*enemy);
    }
}

void MatchSettings::addRandomBots(const Stats_Missions& row) {
    const auto& classes = Stats_Classes::classesBasic;
    for (int i = 0; i < row.enemies; ++i) {
        const auto pick = static_cast<std::size_t>(UT::rand(0, static_cast<float>(classes.size())));
        // The vector owns the bot through a unique_ptr, so the record stays in place when the
        // vector grows and the pointer stored in useBots remains valid.
        randomBots_.push_back(Stats_Classes::newHero(classes[pick], kRandomBotVariant, ""));
        UnitInfo& bot = *randomBots_.back();
        int level = opponentLevel(row);
        // From stage index 25 on, a level of 21 becomes 25.2 and is cut to 25. This also follows
        // the clamp and may exceed its upper bound.
        if (row.index > kLastStageOfPlainBots) level = static_cast<int>(static_cast<float>(level) * kLateBotLevelFactor);
        bot.setupLevelStats(level);
        addOpponent(bot);
    }
}

void MatchSettings::addOpponent(UnitInfo& opponent) {
    opponent.team = useTeams ? enemyTeam : noTeam;
    useBots.push_back(&opponent);
}

void MatchSettings::dropFromUseBots(const Squad& records) {
    std::erase_if(useBots, [&records](const UnitInfo* bot) {
        return std::any_of(records.begin(), records.end(), [bot](const auto& record) { return record.get() == bot; });
    });
}

// The mission's level bonus is added after the clamp.
int MatchSettings::opponentLevel(const Stats_Missions& row) {
    // A requirement of 10 is spread to somewhere around 8 to 12, rounded, and then held within the
    // bounds. The row must have an extra, because its bonus is read without a check.
    const int required = Stats_Misc::getLevelReq(row.index, SD::curDiff);
    const float spread = UT::rand(kLevelSpreadLow, kLevelSpreadHigh);
    const float level = std::clamp(Math2::round(static_cast<double>(static_cast<float>(required) * spread)),
                                   kLowestOpponentLevel, kHighestOpponentLevel);
    return static_cast<int>(level) + row.extra->levelBonus;
}

// Looks the row up afresh on each call, so SD::curStage must name an existing mission and stay
// unchanged throughout a set-up.
const Stats_Missions& MatchSettings::currentRow() {
    return *Stats_Missions::getItemAt(SD::curStage);
}
