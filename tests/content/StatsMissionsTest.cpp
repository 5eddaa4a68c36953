/*
 * Checks how Stats_Missions completes and files its rows, in two settings. MissionRowTest adds
 * single rows to an empty table with a short rotation of mode and map pairs, to show one
 * completion rule at a time. MissionTableTest builds the whole campaign and compares stages,
 * lists, lookups and challenge squads with printed expectations. The table, its lists, the
 * rotation and its position iMap are static and shared, so both fixtures put them into a known
 * state before a test. A row's stage number is its position in itemAr, so the order of adding
 * decides what a row receives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/TMissionExtra.h"
#include "content/TMixIntStr.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Log.h"

namespace {

// A reward as the printed table shows it: a key, or an amount when the key
// is null.
struct Reward {
    const char* key;
    int amount;
};

// Uses -1 as the amount because a keyed TMixIntStr carries -1 there too, which expectReward
// checks.
constexpr Reward k(const char* key) {
    return {key, -1};
}

constexpr Reward n(int amount) {
    return {nullptr, amount};
}

void expectReward(const TMixIntStr& actual, const Reward& expected, const std::string& where) {
    // Tests the pointer and not the text, so k("") still counts as a keyed reward with an empty
    // key, distinct from an amount.
    if (expected.key) {
        EXPECT_EQ(actual.isString, 1) << where;
        EXPECT_EQ(actual.key, expected.key) << where;
        EXPECT_EQ(actual.amount, -1) << where;
    } else {
        EXPECT_EQ(actual.isString, 0) << where;
        EXPECT_EQ(actual.key, "") << where;
        EXPECT_EQ(actual.amount, expected.amount) << where;
    }
}

Stats_Missions::Rewards amounts(int a, int b, int c) {
    return {TMixIntStr(a), TMixIntStr(b), TMixIntStr(c)};
}

// The units are left at their defaults, because the tests using them look at the squad's size
// alone.
Stats_Missions::Squad squadOf(int size) {
    Stats_Missions::Squad squad;
    for (int i = 0; i < size; ++i) squad.push_back(std::make_unique<UnitInfo>());
    return squad;
}

std::unique_ptr<TMissionExtra> levelBonus(int bonus) {
    auto extra = std::make_unique<TMissionExtra>();
    extra->levelBonus = bonus;
    return extra;
}

// Row completion on a table of our own: every test starts from an empty
// table with a rotation it chooses.
class MissionRowTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. These tables are only read by the row tests, while the
    // mission table is reset for each test in SetUp.
    static void SetUpTestSuite() {
        SD::Init();
        Stats_Guns::Init();
        Stats_Perks::Init();
        Stats_Classes::Init();
    }

    void SetUp() override {
        // clear also empties the rotation and sets iMap back to 0, so the pairs must be assigned
        // after it. The three pairs are a solo mode, a team mode and another solo mode.
        Stats_Missions::clear();
        Stats_Missions::maps = {{"gg", "temple"}, {"tdm", "forest"}, {"dm", "volcano"}};
    }

    void TearDown() override { Stats_Missions::clear(); }

    testsupport::GameAssetsInPath assets;

    // Shortens addItem to the arguments the row tests vary. Rewards, squad and extra are moved on,
    // as the squad and the extra hold unique_ptrs that can't be copied.
    static void add(const std::string& title, const std::string& mode, int score, const std::string& map, int allies,
                    int enemies, Stats_Missions::Rewards rewards, Stats_Missions::Squad squad = {},
                    std::unique_ptr<TMissionExtra> extra = nullptr) {
        Stats_Missions::addItem(title, mode, score, map, allies, enemies, std::move(rewards), std::move(squad), "",
                                nullptr, std::move(extra));
    }

    // Needs at least one added row, since back() on an empty table is undefined.
    static const Stats_Missions& last() { return *Stats_Missions::itemAr.back(); }

    // Stages already filed before the row under test, from the rotation's end.
    static void fillStages(int count) {
        // Names a mode, so the filler rows take no pair from the rotation and iMap stays where it
        // was.
        for (int i = 0; i < count; ++i) add("", "tdm", 1, "cqc", 5, 5, amounts(0, 0, 0));
    }
};

TEST_F(MissionRowTest, EmptyModeTakesThePairAndTheSoloSquadSizes) {
    // The first pair is gg on temple. gg has no teams, so the given 5 against 5 becomes 1 against
    // 7, and the score of 0 is replaced by the mode's start score, 15.
    add("", "", 0, "", 5, 5, amounts(0, 0, 0));
    EXPECT_EQ(last().mode, "gg");
    EXPECT_EQ(last().map, "temple");
    EXPECT_EQ(last().allies, 1);
    EXPECT_EQ(last().enemies, 7);
    EXPECT_EQ(last().score, 15);
    EXPECT_EQ(Stats_Missions::iMap, 1);
}

TEST_F(MissionRowTest, AGivenMapIsReplacedAndTeamPairsKeepTheSizes) {
    // This row uses up the gg pair, so that the next one gets tdm on forest. The score of 9 in
    // that row is kept, because only 0 asks for the start score.
    add("", "", 0, "street", 3, 4, amounts(0, 0, 0));
    add("", "", 9, "street", 3, 4, amounts(0, 0, 0));
    EXPECT_EQ(last().mode, "tdm");
    EXPECT_EQ(last().map, "forest");
    EXPECT_EQ(last().allies, 3);
    EXPECT_EQ(last().enemies, 4);
    EXPECT_EQ(last().score, 9);
    EXPECT_EQ(Stats_Missions::iMap, 2);
}

TEST_F(MissionRowTest, AGivenModeKeepsItsMapAndTheRotation) {
    // The rotation is consulted only for an empty mode, so iMap stays 0 and the next open row
    // would still get the first pair.
    add("", "ctf", 0, "cqc", 2, 2, amounts(0, 0, 0));
    EXPECT_EQ(last().mode, "ctf");
    EXPECT_EQ(last().map, "cqc");
    EXPECT_EQ(last().score, 3);
    EXPECT_EQ(Stats_Missions::iMap, 0);
}

TEST_F(MissionRowTest, AnExhaustedRotationLeavesTheRowAsGiven) {
    Stats_Missions::maps.clear();
    std::vector<std::string> warnings;
    // The sink writes to a local vector through a reference, so it has to be reset before the test
    // returns; a later log call would otherwise write to a destroyed object.
    engine::Log::setSink([&warnings](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    add("", "", 0, "cqc", 2, 3, amounts(0, 0, 0));
    engine::Log::resetSink();
    EXPECT_EQ(warnings, (std::vector<std::string>{"missions: no map pair left for stage 0"}));
    EXPECT_EQ(last().mode, "");
    EXPECT_EQ(last().map, "cqc");
    EXPECT_EQ(last().score, 0);
    // An empty mode has a team flag of 0 as well, yet the given 3 enemies stay: without a pair the
    // solo sizes aren't applied.
    EXPECT_EQ(last().enemies, 3);
    EXPECT_EQ(Stats_Missions::iMap, 0);
}

TEST_F(MissionRowTest, SquadSizeOverridesTheEnemyCount) {
    // Takes the gg pair, whose solo rule would give 7 enemies. The squad of 4 wins, so enemies
    // always matches the units that are there.
    add("", "", 0, "", 5, 5, amounts(0, 0, 0), squadOf(4));
    EXPECT_EQ(last().enemies, 4);
    add("", "tdm", 0, "street", 5, 9, amounts(0, 0, 0), squadOf(4));
    EXPECT_EQ(last().enemies, 4);
    add("", "tdm", 0, "street", 5, 9, amounts(0, 0, 0));
    EXPECT_EQ(last().enemies, 9);
}

TEST_F(MissionRowTest, MinusOneAmountsBecomeStageRewards) {
    // One filler row occupies stage 0, which makes the next row stage 1. Three more fill stages 2
    // to 4 further down, so the last row is stage 5.
    fillStages(1);
    // -1 asks for the stage's own amount in that slot, while a written 0 stays 0 and means no
    // amount.
    add("", "tdm", 1, "cqc", 1, 1, amounts(0, -1, -1));
    EXPECT_EQ(last().index, 1);
    expectReward(last().rewards[0], n(0), "stage 1");
    expectReward(last().rewards[1], n(375), "stage 1");
    expectReward(last().rewards[2], n(850), "stage 1");

    fillStages(3);
    add("", "tdm", 1, "cqc", 1, 1, amounts(-1, 0, 0));
    EXPECT_EQ(last().index, 5);
    expectReward(last().rewards[0], n(150), "stage 5");
    expectReward(last().rewards[1], n(0), "stage 5");
    expectReward(last().rewards[2], n(0), "stage 5");
}

TEST_F(MissionRowTest, KeyedRewardsKeepMinusOne) {
    // A keyed reward also carries the amount -1, so the fill-in has to look at isString first or
    // it would overwrite keys. -2 shows that no other negative amount is treated as a request.
    add("", "tdm", 1, "cqc", 1, 1, {TMixIntStr("random2"), TMixIntStr(""), TMixIntStr(-2)});
    expectReward(last().rewards[0], k("random2"), "keyed");
    expectReward(last().rewards[1], k(""), "empty key");
    expectReward(last().rewards[2], n(-2), "other amount");
}

TEST_F(MissionRowTest, ChallengesGetLevelBonusTwoOnlyWhenTheyHaveNone) {
    // A title makes the row a challenge. Its own bonus of 3 is kept and a missing extra leads to
    // 2, while untitled rows stay at 0 or at what they were given, even -1.
    add("Trial", "tdm", 1, "cqc", 1, 1, amounts(0, 0, 0), {}, levelBonus(3));
    EXPECT_EQ(last().extra->levelBonus, 3);
    add("Trial", "tdm", 1, "cqc", 1, 1, amounts(0, 0, 0));
    EXPECT_EQ(last().extra->levelBonus, 2);
    add("", "tdm", 1, "cqc", 1, 1, amounts(0, 0, 0));
    EXPECT_EQ(last().extra->levelBonus, 0);
    add("", "tdm", 1, "cqc", 1, 1, amounts(0, 0, 0), {}, levelBonus(-1));
    EXPECT_EQ(last().extra->levelBonus, -1);
}

TEST_F(MissionRowTest, EveryRowGetsItsOwnRecords) {
    add("", "tdm", 1, "cqc", 1, 1, amounts(0, 0, 0));
    add("", "tdm", 1, "cqc", 1, 1, amounts(0, 0, 0));
    const auto& rows = Stats_Missions::itemAr;
    ASSERT_NE(rows[0]->extra, nullptr);
    ASSERT_NE(rows[0]->heroExtra, nullptr);
    // add passed no extra here, so the rows had to create their records. Were one shared, a change
    // for one stage would show up in another.
    EXPECT_NE(rows[0]->extra.get(), rows[1]->extra.get());
    EXPECT_NE(rows[0]->heroExtra.get(), rows[1]->heroExtra.get());
    EXPECT_EQ(rows[0]->extra->ladder, "");
    EXPECT_FALSE(rows[0]->extra->shuffleTeams);
    EXPECT_FALSE(rows[0]->extra->healOnKill);
    EXPECT_FLOAT_EQ(rows[0]->extra->killExpFactor, 0);
    EXPECT_FLOAT_EQ(rows[0]->heroExtra->statBonus, 0);
}

TEST_F(MissionRowTest, RowsAreFiledByTitle) {
    add("", "tdm", 1, "cqc", 1, 1, amounts(0, 0, 0));
    add("Trial", "tdm", 1, "cqc", 1, 1, amounts(0, 0, 0));
    add("", "tdm", 1, "cqc", 1, 1, amounts(0, 0, 0));
    const auto& rows = Stats_Missions::itemAr;
    ASSERT_EQ(rows.size(), 3u);
    // missAr and chalAr hold plain pointers to rows that itemAr owns. index counts through the
    // whole table and listIndex within one list, so the third row has index 2 but is number 1
    // among the missions.
    EXPECT_EQ(Stats_Missions::missAr, (std::vector<Stats_Missions*>{rows[0].get(), rows[2].get()}));
    EXPECT_EQ(Stats_Missions::chalAr, (std::vector<Stats_Missions*>{rows[1].get()}));
    EXPECT_EQ(rows[2]->index, 2);
    EXPECT_EQ(rows[2]->listIndex, 1);
    EXPECT_EQ(rows[1]->listIndex, 0);
}

TEST_F(MissionRowTest, SquadLookWidensWithTheStage) {
    struct Case {
        int stage;
        int lo;
        int hi;
    };
    const Case cases[] = {{0, 5, 5},  {2, 5, 5},  {3, 5, 5},   {4, 5, 6},   {13, 5, 7},
                          {19, 4, 8}, {38, 1, 8}, {48, 1, 10}, {58, 1, 12}, {59, 11, 12}};
    // Fixes the sequence of the drand48 family, so draws made through it repeat from run to run
    // and the lowest and highest look don't depend on luck.
    srand48(7);
    int filed = 0;
    for (const Case& c : cases) {
        // Rows can only be added, so the cases must be in rising stage order. Going from stage 4
        // to 13 files nine more rows.
        fillStages(c.stage - filed);
        filed = c.stage;
        std::set<int> looks;
        for (int i = 0; i < 200; ++i) {
            // u takes no stage argument: the number of rows filed so far decides the range, as the
            // row being prepared will get that number.
            const auto hero = Stats_Missions::u("", "", "", nullptr);
            // rfind with position 0 only matches at the start, so this is a prefix test. It must
            // hold before substr(4) cuts off "hero" and leaves the number.
            ASSERT_EQ(hero->look.rfind("hero", 0), 0u) << c.stage;
            looks.insert(UT::stringToInt(hero->look.substr(4)));
        }
        EXPECT_EQ(*looks.begin(), c.lo) << c.stage;
        EXPECT_EQ(*looks.rbegin(), c.hi) << c.stage;
    }
}

TEST_F(MissionRowTest, SquadLookOfTheArenaStageIsTheGenerators) {
    // Sixty filed rows put u at stage 60, where the range of the earlier stages no longer applies.
    fillStages(60);
    EXPECT_EQ(Stats_Missions::u("", "", "", nullptr)->look, "");
    EXPECT_EQ(Stats_Missions::u("", "enemy", "", nullptr)->look, "hero5");
}

TEST_F(MissionRowTest, SquadEnemyTakesTheTablesRecord) {
    auto own = std::make_unique<TExtra>();
    own->statBonus = 0.5f;
    // keepExtra takes over the record and returns a plain pointer to it. squadExtras is the owner,
    // so the pointer is good only until that list is cleared.
    TExtra* kept = Stats_Missions::keepExtra(std::move(own));
    ASSERT_EQ(Stats_Missions::squadExtras.size(), 1u);
    const auto first = Stats_Missions::u("", "", "", kept);
    const auto second = Stats_Missions::u("", "", "", kept);
    EXPECT_EQ(&first->getExtra(), kept);
    EXPECT_EQ(&second->getExtra(), kept);
    // Without a record u still yields a unit whose getExtra works, but on a different object.
    EXPECT_NE(&Stats_Missions::u("", "", "", nullptr)->getExtra(), kept);
}

TEST(TMixIntStrTest, IsZeroOnlyForTheAmountZero) {
    EXPECT_FALSE(TMixIntStr(0).isZero());
    EXPECT_TRUE(TMixIntStr(5).isZero());
    EXPECT_TRUE(TMixIntStr(-1).isZero());
    EXPECT_TRUE(TMixIntStr("").isZero());
}

// The campaign as built at start-up.
class MissionTableTest : public ::testing::Test {
protected:
    // Builds the tables again for each test, so a test may clear or rebuild them. The release flag
    // is saved because one test overwrites it, and TearDown puts it back.
    void SetUp() override {
        buildTables();
        savedRelease = gVar::release;
    }

    void TearDown() override { gVar::release = savedRelease; }

    static void buildTables() { testsupport::buildBootTables(); }

    testsupport::GameAssetsInPath assets;
    int savedRelease = 1;
};

struct ExpectedRow {
    int stage;
    const char* title;
    const char* mode;
    const char* map;
    int score;
    int allies;
    int enemies;
    std::array<Reward, 3> rewards;
    int levelBonus;
    const char* ladder;
};

// Rows where the build completes what the table leaves open: mode and map
// from the rotation, the mode's score, solo sides, stage rewards and the
// challenges' level bonus.
TEST_F(MissionTableTest, RowsAsTheBuildCompletesThem) {
    // Two shapes of challenge loot, three keys or one key in the middle slot. In the rows below,
    // stage 7 shows the solo rule: mode one gives a score of 10 and 1 against 7. Stage 24 is solo
    // too but has 5 enemies, since its squad has five units.
    const std::array<Reward, 3> loot{k("random2"), k("random2"), k("random2")};
    const std::array<Reward, 3> lootMiddle{k(""), k("random2"), k("")};
    // clang-format off
    const ExpectedRow expected[] = {
        {0, "", "tdm", "junkyard", 7, 2, 2, {k("Five Seven"), n(0), n(0)}, -1, ""},
        {1, "", "tdm", "temple", 15, 2, 2, {n(0), n(375), n(850)}, 0, ""},
        {7, "", "one", "gorge", 10, 1, 7, {n(175), n(0), n(0)}, 0, ""},
        {24, "Rocket Race 4.0", "gg", "street", 20, 1, 5, lootMiddle, 2, "rocket"},
        {49, "Next Generation", "tdm", "street", 10, 5, 4, loot, 3, ""},
        {56, "", "tgg", "canyon", 25, 5, 5, {n(550), n(800), n(850)}, 0, ""},
    };
    // clang-format on
    ASSERT_EQ(Stats_Missions::itemAr.size(), 61u);
    for (const ExpectedRow& want : expected) {
        const Stats_Missions& row = *Stats_Missions::itemAr.at(static_cast<std::size_t>(want.stage));
        const std::string where = "stage " + std::to_string(want.stage);
        EXPECT_EQ(row.title, want.title) << where;
        EXPECT_EQ(row.mode, want.mode) << where;
        EXPECT_EQ(row.map, want.map) << where;
        EXPECT_EQ(row.score, want.score) << where;
        EXPECT_EQ(row.allies, want.allies) << where;
        EXPECT_EQ(row.enemies, want.enemies) << where;
        ASSERT_EQ(row.rewards.size(), 3u) << where;
        for (std::size_t slot = 0; slot < 3; ++slot) {
            expectReward(row.rewards[slot], want.rewards[slot], where + " reward " + std::to_string(slot));
        }
        EXPECT_EQ(row.extra->levelBonus, want.levelBonus) << where;
        EXPECT_EQ(row.extra->ladder, want.ladder) << where;
    }
}

TEST_F(MissionTableTest, EveryRowIsCompleteAndPlayable) {
    for (const auto& owned : Stats_Missions::itemAr) {
        const Stats_Missions& row = *owned;
        const std::string where = "stage " + std::to_string(row.index);
        // A start score of 0 is what an unknown mode returns, so this catches a misspelled mode.
        EXPECT_NE(Stats_Misc::getGameModeStartscore(row.mode), 0) << where << " mode " << row.mode;
        // getMap returns the guide row for an unknown key and never fails on a full table, so the
        // returned key has to be compared with the requested one.
        EXPECT_EQ(Stats_Maps::getMap(row.map)->key, row.map) << where;
        EXPECT_GT(row.score, 0) << where;
        // Missions carry no fixed squad. For challenges the enemy count must equal the squad's
        // size.
        EXPECT_EQ(row.squad.size(), row.title.empty() ? 0u : static_cast<std::size_t>(row.enemies)) << where;
        ASSERT_EQ(row.rewards.size(), 3u) << where;
        for (const TMixIntStr& reward : row.rewards) {
            // Keyed rewards keep -1 as their amount and are left out. In the others a negative
            // amount would mean that a request for the stage's amount was not filled in.
            if (reward.isString == 0) {
                EXPECT_GE(reward.amount, 0) << where;
            }
        }
        ASSERT_NE(row.extra, nullptr) << where;
        EXPECT_FALSE(row.extra->shuffleTeams) << where;
        EXPECT_FALSE(row.extra->healOnKill) << where;
        EXPECT_FLOAT_EQ(row.extra->killExpFactor, 0) << where;
        ASSERT_NE(row.heroExtra, nullptr) << where;
        EXPECT_FLOAT_EQ(row.heroExtra->statBonus, 0) << where;
        EXPECT_FLOAT_EQ(row.heroExtra->startKills, 0) << where;
    }
}

TEST_F(MissionTableTest, StagesOfSoloModesAreOneAgainstSevenAndTeamStagesEven) {
    int solo = 0;
    for (const Stats_Missions* row : Stats_Missions::missAr) {
        const std::string where = "stage " + std::to_string(row->index) + " " + row->mode;
        if (Stats_Misc::getGameModeTeams(row->mode) == 0) {
            ++solo;
            EXPECT_EQ(row->allies, 1) << where;
            EXPECT_EQ(row->enemies, 7) << where;
        } else {
            EXPECT_EQ(row->allies, row->enemies) << where;
        }
    }
    // The count guards the branch above: with no solo stage in the list its checks would pass
    // without having run.
    EXPECT_EQ(solo, 6);
}

TEST_F(MissionTableTest, ChallengesAreEveryFifthStage) {
    ASSERT_EQ(Stats_Missions::chalAr.size(), 12u);
    ASSERT_EQ(Stats_Missions::missAr.size(), 49u);
    for (std::size_t i = 0; i < Stats_Missions::chalAr.size(); ++i) {
        // Challenge i sits at stage 5 x i + 4, so the first is stage 4 and the last, i = 11, is
        // stage 59. Stage 60 is a mission, which makes 49 missions and 12 challenges.
        EXPECT_EQ(Stats_Missions::chalAr[i]->index, static_cast<int>(5 * i + 4)) << i;
        EXPECT_EQ(Stats_Missions::chalAr[i]->listIndex, static_cast<int>(i)) << i;
    }
    for (std::size_t i = 0; i < Stats_Missions::missAr.size(); ++i) {
        EXPECT_EQ(Stats_Missions::missAr[i]->listIndex, static_cast<int>(i)) << i;
        EXPECT_NE(Stats_Missions::missAr[i]->index % 5, 4) << i;
    }
    EXPECT_EQ(Stats_Missions::itemAr[4]->listIndex, 0);
    // Stage 4 is a challenge and takes no place among the missions, so stage 5 follows stage 3 and
    // gets list position 4. Likewise stage 60 has 12 challenges before it: 60 - 12 = 48.
    EXPECT_EQ(Stats_Missions::itemAr[5]->listIndex, 4);
    EXPECT_EQ(Stats_Missions::itemAr[60]->listIndex, 48);
}

TEST_F(MissionTableTest, TheRotationIsUsedUpToPair48) {
    EXPECT_EQ(Stats_Missions::maps.size(), 52u);
    // iMap is the next pair to hand out, so 48 means that pairs 0 to 47 are taken and four of the
    // 52 are left over.
    EXPECT_EQ(Stats_Missions::iMap, 48);
    EXPECT_EQ(Stats_Missions::maps[0].mode, "tdm");
    EXPECT_EQ(Stats_Missions::maps[0].map, "junkyard");
    EXPECT_EQ(Stats_Missions::maps[51].mode, "dom");
    EXPECT_EQ(Stats_Missions::maps[51].map, "construction");
}

TEST_F(MissionTableTest, TheArenaStage) {
    const Stats_Missions& arena = *Stats_Missions::itemAr[Stats_Missions::arenaStage];
    EXPECT_EQ(arena.title, "");
    EXPECT_EQ(arena.mode, "tdm");
    EXPECT_EQ(arena.map, "construction");
    EXPECT_EQ(arena.score, 15);
    EXPECT_EQ(arena.allies, 5);
    EXPECT_EQ(arena.enemies, 5);
    EXPECT_TRUE(arena.squad.empty());
    EXPECT_EQ(arena.extra->levelBonus, 0);
}

TEST_F(MissionTableTest, TheArenaScoreFollowsTheReleaseFlagOfTheBuild) {
    gVar::release = 0;
    Stats_Missions::Init();
    EXPECT_EQ(Stats_Missions::itemAr[60]->score, 1);
    gVar::release = 1;
    // Setting the flag doesn't touch a finished table: the score stays 1 until Init runs again,
    // because the flag is read while the rows are built.
    EXPECT_EQ(Stats_Missions::itemAr[60]->score, 1);
    Stats_Missions::Init();
    EXPECT_EQ(Stats_Missions::itemAr[60]->score, 15);
}

TEST_F(MissionTableTest, LookupsByStage) {
    EXPECT_EQ(Stats_Missions::getItemAt(0), Stats_Missions::itemAr[0].get());
    EXPECT_EQ(Stats_Missions::getItemAt(59), Stats_Missions::itemAr[59].get());
    EXPECT_EQ(Stats_Missions::getItemAt(60), Stats_Missions::itemAr[60].get());
    // 61 is the first stage past the end. A bad stage gives row 0 and not null, so callers can't
    // tell it from a request for stage 0.
    for (const int bad : {-1, 61, 1000, INT_MIN, INT_MAX}) {
        EXPECT_EQ(Stats_Missions::getItemAt(bad), Stats_Missions::itemAr[0].get()) << bad;
    }
}

TEST_F(MissionTableTest, ALookupBeforeTheBuildBuildsTheTable) {
    Stats_Missions::clear();
    // An empty table is filled on demand here, with all 61 rows and not just the one asked for.
    // Stats_Maps differs: its getItemAt returns null on an empty table.
    const Stats_Missions* row = Stats_Missions::getItemAt(7);
    ASSERT_EQ(Stats_Missions::itemAr.size(), 61u);
    EXPECT_EQ(row, Stats_Missions::itemAr[7].get());
    EXPECT_EQ(row->mode, "one");
}

TEST_F(MissionTableTest, RebuildingReplacesEverything) {
    // A second Init must replace and not append, or the table would have 122 rows. That also
    // differs from Stats_Maps::Init, which keeps the existing rows.
    Stats_Missions::Init();
    EXPECT_EQ(Stats_Missions::itemAr.size(), 61u);
    EXPECT_EQ(Stats_Missions::maps.size(), 52u);
    EXPECT_EQ(Stats_Missions::iMap, 48);
    EXPECT_EQ(Stats_Missions::squadExtras.size(), 52u);
    EXPECT_EQ(Stats_Missions::chalAr.size(), 12u);
    Stats_Missions::clear();
    EXPECT_TRUE(Stats_Missions::itemAr.empty());
    EXPECT_TRUE(Stats_Missions::missAr.empty());
    EXPECT_TRUE(Stats_Missions::chalAr.empty());
    EXPECT_TRUE(Stats_Missions::maps.empty());
    EXPECT_TRUE(Stats_Missions::squadExtras.empty());
    EXPECT_EQ(Stats_Missions::iMap, 0);
}

TEST_F(MissionTableTest, HeroExtraIsSharedAndStaysWithTheRow) {
    TExtra* shared = Stats_Missions::itemAr[3]->heroExtra.get();
    {
        std::vector<std::unique_ptr<UnitInfo>> heroes;
        for (int i = 0; i < 3; ++i) {
            heroes.push_back(std::make_unique<UnitInfo>());
            // Three units get the same record, so a flag set through one is seen through the
            // others. The row remains the owner: the units are destroyed at the end of this block,
            // and the record must still be readable after it and be freed once, by clear.
            heroes.back()->attachExtra(shared);
        }
        heroes[0]->getExtra().eliminated = true;
        EXPECT_TRUE(heroes[2]->getExtra().eliminated);
    }
    EXPECT_TRUE(Stats_Missions::itemAr[3]->heroExtra->eliminated);
    Stats_Missions::clear();
    EXPECT_TRUE(Stats_Missions::itemAr.empty());
}

// Says how a unit's name is checked: against one exact text, against the twelve evilNames entries
// of the configuration, or against the first three entries of MatchSettings::heroNames. The last
// two are sets because the name may vary between builds.
enum class NameKind { Fixed, Villain, Bot };

// What one squad member must look like. armed covers both weapons: either primary and secondary
// are set, or neither is.
struct ExpectedEnemy {
    const char* classKey;
    NameKind nameKind;
    const char* name; // for NameKind::Fixed
    float statBonus;
    bool permaRegen;
    float squadLevelBonus;
    bool startKills; // 2 or 3
    bool armed;
};

// lookLo and lookHi are inclusive and follow the stage ranges of the row tests, for instance 4 to
// 8 at stage 19.
struct ExpectedSquad {
    int stage;
    const char* description;
    int lookLo;
    int lookHi;
    std::vector<ExpectedEnemy> enemies;
};

std::vector<ExpectedEnemy> times(int count, const ExpectedEnemy& enemy) {
    return std::vector<ExpectedEnemy>(static_cast<std::size_t>(count), enemy);
}

// Takes the first list by value, so the rows can be appended and returned without changing the
// caller's list.
std::vector<ExpectedEnemy> join(std::vector<ExpectedEnemy> a, const std::vector<ExpectedEnemy>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Equal names collapse in the set, so the later size check of 12 also proves that the twelve
// entries differ.
std::set<std::string> villainNames() {
    std::set<std::string> names;
    for (int i = 1; i <= 12; ++i) names.insert(UT::getConfStr("evilNames", "evil" + std::to_string(i)));
    return names;
}

// Compares addresses, as a copy with equal values would not be a record owned by squadExtras.
bool isKeptRecord(const TExtra* record) {
    const auto& kept = Stats_Missions::squadExtras;
    return std::any_of(kept.begin(), kept.end(), [record](const auto& own) { return own.get() == record; });
}

TEST_F(MissionTableTest, EveryChallengeHasItsFixedSquad) {
    using NK = NameKind;
    const ExpectedEnemy villain{"", NK::Villain, "", 0, false, 0, false, true};
    // Works on its own copy, so villain remains the unchanged template for the squads that follow.
    auto with = [](ExpectedEnemy e, const char* classKey, float statBonus) {
        e.classKey = classKey;
        e.statBonus = statBonus;
        return e;
    };
    auto story = [](const char* classKey, const char* name, float statBonus) {
        return ExpectedEnemy{classKey, NK::Fixed, name, statBonus, false, 0, false, false};
    };
    ExpectedEnemy healer = with(villain, "med", 0.2f);
    healer.permaRegen = true;
    ExpectedEnemy ambusher = with(villain, "mer", 0.2f);
    ambusher.startKills = true;
    const ExpectedEnemy hitman{"eng", NK::Bot, "", 2.0f, false, 5, false, false};
    // clang-format off
    const ExpectedSquad squads[] = {
        {4, "Enemies have Super Healing", 5, 6, times(5, healer)},
        {9, "Enemies have Super Healing", 5, 7, times(5, {"eng", NK::Bot, "", 0.4f, false, 0, false, false})},
        {14, "Enemies are Invisible", 5, 8, times(4, with(villain, "nin", 0.2f))},
        {19, "Everyone has ALL possible traits", 4, 8, times(4, with(villain, "eng", 0))},
        {24, "Like Gun Game, but more Boom!", 3, 8, times(5, with(villain, "mer", 0.4f))},
        {29, "All Killstreaks are earned 2x quicker", 2, 8, times(4, with(villain, "eng", 0.2f))},
        {34, "You are Invisible", 1, 8, times(5, ambusher)},
        {39, "Beware the Hitman", 1, 9, join(times(4, with(villain, "eng", 0.2f)), {hitman})},
        {44, "Face a team of Powerful Elites", 1, 10, times(5, with(villain, "eli", 0.25f))},
        {49, "The Best of the Best", 1, 11, {story("nin", "Evelynn", 0.3f), story("med", "Mayday", 0.3f), story("gun", "Calamity", 0.3f), story("eli", "Fatale", 0.3f)}},
        {54, "Defeat the OG Heroes", 1, 12, {story("eng", "Nathan", 0.5f), story("sni", "Jyn", 0.5f), story("jug", "Tower", 0.5f), story("mer", "Dex", 0.5f)}},
        {59, "Defeat the Developers", 11, 12, {{"nin", NK::Fixed, "Corvel", 1.0f, false, 0, false, true}, {"mer", NK::Fixed, "Vosk", 1.0f, false, 0, false, true}}},
    };
    // clang-format on
    const std::set<std::string> villains = villainNames();
    ASSERT_EQ(villains.size(), 12u);
    const std::set<std::string> bots(MatchSettings::heroNames.begin(), MatchSettings::heroNames.begin() + 3);
    // Gathers the records met so far across all squads. insert reports false for a pointer already
    // present, which reveals two units sharing one.
    std::set<const TExtra*> records;
    std::size_t checked = 0;
    for (const ExpectedSquad& want : squads) {
        const Stats_Missions& row = *Stats_Missions::itemAr[static_cast<std::size_t>(want.stage)];
        EXPECT_EQ(row.description, want.description) << want.stage;
        ASSERT_EQ(row.squad.size(), want.enemies.size()) << want.stage;
        for (std::size_t i = 0; i < want.enemies.size(); ++i) {
            const ExpectedEnemy& enemy = want.enemies[i];
            const UnitInfo& hero = *row.squad[i];
            const std::string where = "stage " + std::to_string(want.stage) + " enemy " + std::to_string(i);
            EXPECT_EQ(hero.classKey, enemy.classKey) << where;
            EXPECT_EQ(hero.level, 1) << where;
            switch (enemy.nameKind) {
            case NK::Fixed: EXPECT_EQ(hero.name, enemy.name) << where; break;
            case NK::Villain: EXPECT_TRUE(villains.count(hero.name)) << where << " " << hero.name; break;
            case NK::Bot: EXPECT_TRUE(bots.count(hero.name)) << where << " " << hero.name; break;
            }
            const int look = UT::stringToInt(hero.look.substr(4));
            EXPECT_EQ(hero.look.rfind("hero", 0), 0u) << where;
            EXPECT_GE(look, want.lookLo) << where;
            EXPECT_LE(look, want.lookHi) << where;
            const TExtra& extra = hero.getExtra();
            EXPECT_TRUE(isKeptRecord(&extra)) << where;
            EXPECT_TRUE(records.insert(&extra).second) << where << ": one record per enemy";
            EXPECT_FLOAT_EQ(extra.statBonus, enemy.statBonus) << where;
            EXPECT_EQ(extra.permaRegen, enemy.permaRegen) << where;
            EXPECT_FLOAT_EQ(extra.squadLevelBonus, enemy.squadLevelBonus) << where;
            if (enemy.startKills) {
                // The build may give either value, so both are accepted; a test for one of them
                // would fail on some runs.
                EXPECT_TRUE(extra.startKills == 2 || extra.startKills == 3) << where << " " << extra.startKills;
            } else {
                EXPECT_FLOAT_EQ(extra.startKills, 0) << where;
            }
            EXPECT_FALSE(extra.eliminated) << where;
            EXPECT_EQ(hero.primary != nullptr, enemy.armed) << where;
            EXPECT_EQ(hero.secondary != nullptr, enemy.armed) << where;
            ++checked;
        }
    }
    // The squad sizes add up to 52: five, five, four, four, five, four, five, five, five, four,
    // four and two.
    EXPECT_EQ(checked, 52u);
    // Each unit's record is in squadExtras and none was met twice, so equal sizes mean that no
    // kept record is left without a unit.
    EXPECT_EQ(records.size(), Stats_Missions::squadExtras.size());
}

TEST_F(MissionTableTest, EliteSquadCarriesTheExperimentalsInTableOrder) {
    const Stats_Missions& row = *Stats_Missions::itemAr[44];
    for (int digit = 0; digit < 5; ++digit) {
        const UnitInfo& hero = *row.squad[static_cast<std::size_t>(digit)];
        // The place in the squad is also the digit within gun type 10, so reordering the squad or
        // that type in the gun table breaks this match.
        EXPECT_EQ(hero.primary->name, Stats_Guns::getFocusFromType(10, digit)->name) << digit;
        EXPECT_EQ(hero.primary->rarity, 0) << digit;
    }
    // The loop takes its expected names from the gun table itself; this fixed name ties one place
    // to a known gun.
    EXPECT_EQ(row.squad[2]->primary->name, "Pulse Rifle");
}

TEST_F(MissionTableTest, DevelopersCarryTheirGunsAtRarityThree) {
    const Stats_Missions& row = *Stats_Missions::itemAr[59];
    EXPECT_EQ(row.squad[0]->primary->name, "Intervention");
    EXPECT_EQ(row.squad[0]->secondary->name, "Desert Eagle");
    EXPECT_EQ(row.squad[1]->primary->name, "R870");
    EXPECT_EQ(row.squad[1]->secondary->name, "Katana");
    for (const auto& hero : row.squad) {
        EXPECT_EQ(hero->primary->rarity, 3);
        EXPECT_EQ(hero->secondary->rarity, 3);
        // Rarity 3 must not bring a higher level with it: the primary gun stays at level 1.
        EXPECT_EQ(hero->primary->level, 1);
    }
}

} // namespace
