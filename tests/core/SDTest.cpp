/*
 * Checks SD's run-time data: the weighted rarity lists, the gun store with its bag of types, and
 * the text codes that carry a squad. Tests that need a store or heroes call gVar::Init first,
 * which sets up a first run on the emptied state. Store tests then add rows and look at
 * SD::storeItems, newest first, at the mirror arrays in gVar and at the settings file. Squad tests
 * fill SD::squad, let createSquadCode write SD::squadCode and give that to readSquadCode. Draws
 * come from the C library's generator, so it must be seeded before the call under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NextDraw.h"
#include "PlayerStateFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/gVar.h"

namespace {

using testsupport::PlayerStateFixture;

std::map<int, int> countValues(const std::vector<int>& list) {
    std::map<int, int> counts;
    for (const int value : list) ++counts[value];
    return counts;
}

int typeOf(const GunInfo& gun) {
    return Stats_Guns::getItemOb(gun.name)->type;
}

std::vector<std::string> storeNames() {
    std::vector<std::string> names;
    for (const auto& gun : SD::storeItems) names.push_back(gun->name);
    return names;
}

void openStages(int count) {
    // An entry of -1 is a closed stage and 0 an open one, so openStages(14) opens stages 0 to 13.
    // Closing all of them first lets a later call lower the number again.
    gVar::stages.fill(-1);
    std::fill_n(gVar::stages.begin(), count, 0);
}

class SDTest : public PlayerStateFixture {};

// ---- run-time data ----

TEST_F(SDTest, InitResetsTheRunTimeData) {
    SD::mapItem.push_back(std::make_unique<GunInfo>("AK12", 1, 1, true));
    SD::justHired = true;
    SD::graphPart = 0;
    SD::curDiff = 3;
    SD::curStage = 12;
    SD::bpClasses.clear();
    SD::Init();

    EXPECT_TRUE(SD::mapItem.empty());
    EXPECT_FALSE(SD::justHired);
    EXPECT_EQ(SD::graphPart, 2);
    EXPECT_EQ(SD::curDiff, 1);
    // Init leaves the current stage as it is, so the fixture's resetState has to set it to 0
    // itself.
    EXPECT_EQ(SD::curStage, 12);
    EXPECT_EQ(SD::bpClasses, std::vector<int>{0});
    EXPECT_EQ(SD::body2AimerLength, 150);
}

TEST_F(SDTest, WeightListsInTheirOrder) {
    struct Case {
        const char* what;
        const std::vector<int>* list;
        std::vector<int> expectedStart;
        std::map<int, int> counts;
    };
    // A list holds each rarity as many times as its weight, which turns an even draw over
    // positions into a weighted one: 30 of the 59 entries in randRarity are 1, so about 51 draws
    // in 100 give 1.
    const std::vector<Case> cases = {
        {"randRarity", &SD::randRarity, std::vector<int>(13, 2), {{1, 30}, {2, 23}, {3, 5}, {4, 1}}},
        {"randAiRarity", &SD::randAiRarity, std::vector<int>(16, 2), {{2, 16}, {3, 8}, {4, 4}, {5, 3}}},
        {"randStoreRarity", &SD::randStoreRarity, std::vector<int>(9, 2), {{1, 25}, {2, 21}, {3, 7}, {4, 2}}},
        {"randHighRarity", &SD::randHighRarity, std::vector<int>(8, 2), {{2, 8}, {3, 20}, {4, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(std::equal(c.expectedStart.begin(), c.expectedStart.end(), c.list->begin())) << c.what;
        // The run of 2s must end exactly here; with the line above, this fixes its length.
        EXPECT_NE((*c.list)[c.expectedStart.size()], 2) << c.what;
        EXPECT_EQ(countValues(*c.list), c.counts) << c.what;
    }
    EXPECT_EQ(SD::randRarity.size(), 59u);
    EXPECT_EQ(SD::randAiRarity.size(), 31u);
    EXPECT_EQ(SD::randStoreRarity.size(), 55u);
    EXPECT_EQ(SD::randHighRarity.size(), 30u);
    SD::Init();
    EXPECT_EQ(SD::randRarity.size(), 59u); // refilled, not appended
}

TEST_F(SDTest, RarityDrawsFromASeededGenerator) {
    const auto drawMany = [](long seed) {
        srand48(seed);
        std::vector<int> draws;
        // 59000 draws are 1000 for each of the 59 entries, so a rarity is expected about weight x
        // 1000 times.
        for (int i = 0; i < 59000; ++i) draws.push_back(SD::drawRarity(SD::randRarity));
        return draws;
    };
    const std::vector<int> draws = drawMany(42);
    EXPECT_EQ(drawMany(42), draws);
    EXPECT_NE(drawMany(43), draws);
    const std::map<int, int> counts = countValues(draws);
    const std::map<int, int> weights = countValues(SD::randRarity);
    ASSERT_EQ(counts.size(), weights.size());
    for (const auto& [rarity, weight] : weights) {
        // The tolerance grows with the weight: 1000 give or take 380 for weight 1, and 30000 give
        // or take 1250 for weight 30.
        EXPECT_NEAR(counts.at(rarity), weight * 1000, 350 + weight * 30) << rarity;
    }
}

TEST_F(SDTest, ARarityDrawPicksTheEntryAtTheDrawnPosition) {
    const std::vector<int> list = {7, 8, 9};
    testsupport::setNextDraw(0); // 0.01 x 3: position 0
    EXPECT_EQ(SD::drawRarity(list), 7);
    testsupport::setNextDraw(1L << 30); // 0.5 x 3: position 1
    EXPECT_EQ(SD::drawRarity(list), 8);
    testsupport::setNextDraw(2147483647); // 0.99 x 3: position 2
    EXPECT_EQ(SD::drawRarity(list), 9);
    // An empty list has no position to pick, and the answer is 0.
    EXPECT_EQ(SD::drawRarity({}), 0);
}

TEST_F(SDTest, HighestLevelOfTheExistingRecords) {
    EXPECT_EQ(SD::getHighestLevel(), 0);
    gVar::heroes[3] = gVar::createHeroInfo(3, 12, 0, 400);
    gVar::heroes[8] = gVar::createHeroInfo(8, 20, 0, 400);
    gVar::hero_level[5] = 29; // a level without a record does not count
    EXPECT_EQ(SD::getHighestLevel(), 20);
}

// ---- the store ----

TEST_F(SDTest, TheFirstRunStoreHasTenRowsAtLevelOne) {
    gVar::Init();
    ASSERT_EQ(SD::storeItems.size(), 10u);
    const std::set<int> storeRarities(SD::randStoreRarity.begin(), SD::randStoreRarity.end());
    for (const auto& gun : SD::storeItems) {
        EXPECT_EQ(gun->level, 1);
        EXPECT_TRUE(storeRarities.count(gun->rarity)) << gun->rarity;
        EXPECT_NE(gun->name, "SMAWG"); // one stage open
    }
}

TEST_F(SDTest, StoreLevelsFollowTheHighestHero) {
    gVar::Init();
    gVar::heroes[1] = gVar::createHeroInfo(1, 12, 0, 400);
    // Hero 0 now outranks hero 1, so the rows must follow 20 and not 12, with levels from four
    // below it up to 20 itself.
    gVar::heroes[0]->level = 20;
    for (int round = 0; round < 10; ++round) {
        SD::createStore();
        for (const auto& gun : SD::storeItems) {
            EXPECT_GE(gun->level, 16);
            EXPECT_LE(gun->level, 20);
        }
    }
}

TEST_F(SDTest, StoreLevelsNeverGoBelowOne) {
    gVar::Init();
    // Without records the highest level is 0, so a store level derived from it has to be lifted to
    // 1.
    for (auto& hero : gVar::heroes) hero.reset();
    SD::createStore();
    for (const auto& gun : SD::storeItems) EXPECT_EQ(gun->level, 1);
}

TEST_F(SDTest, ElevenRowsFromAFreshBagUseEveryTypeOnce) {
    gVar::Init();
    openStages(15);
    for (long seed : {1L, 2L, 3L}) {
        srand48(seed);
        // Types left over from the first-run store are thrown away, so all eleven rows below draw
        // from one bag that holds each type once.
        SD::storeOrder.clear();
        SD::addStoreBag();
        SD::storeItems.clear();
        SD::createStoreRow(11);
        std::vector<int> types;
        for (const auto& gun : SD::storeItems) types.push_back(typeOf(*gun));
        std::sort(types.begin(), types.end());
        EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << seed;
        EXPECT_EQ(SD::storeOrder.size(), 11u) << seed; // the bag was refilled
    }
}

TEST_F(SDTest, StoreRowsTakeTheBagsLastType) {
    gVar::Init();
    openStages(15);
    // Types are taken from the end, 2 and then 9, and each new row goes to the front of the store.
    // The rows therefore read 9, 2, and 4 stays in the bag.
    SD::storeOrder = {4, 9, 2};
    SD::storeItems.clear();
    SD::createStoreRow(2);
    ASSERT_EQ(SD::storeItems.size(), 2u);
    EXPECT_EQ(typeOf(*SD::storeItems[1]), 2); // the first row made is the older one
    EXPECT_EQ(typeOf(*SD::storeItems[0]), 9);
    EXPECT_EQ(SD::storeOrder, std::vector<int>{4});
}

TEST_F(SDTest, NextStoreRowReplacesTheTwoOldestRows) {
    gVar::Init();
    const std::vector<std::string> before = storeNames();
    // The address shows that the row object itself moves instead of being built anew. It stays
    // valid because only the last two rows are dropped.
    const GunInfo* third = SD::storeItems[2].get();
    SD::nextStoreRow();
    ASSERT_EQ(SD::storeItems.size(), 10u);
    EXPECT_EQ(SD::storeItems[4].get(), third); // the kept rows moved down by two
    const std::vector<std::string> after = storeNames();
    // Rows 0 to 7 are now rows 2 to 9; the former rows 8 and 9 are gone.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 8, after.begin() + 2));
    const GunInfo::SavedForm newest = SD::storeItems[0]->toSaved();
    // The bar is compared along with the id, so a stored 571 would not pass for 57.
    EXPECT_EQ(storedOnDisk("mall_guns").substr(0, std::to_string(newest.id).size() + 1),
              std::to_string(newest.id) + "|");
}

TEST_F(SDTest, NextStoreRowFillsAShortStoreToTen) {
    gVar::Init();
    // Seven rows leave room for three, so nothing is dropped and the oldest row moves from
    // position 6 to 9.
    SD::storeItems.resize(7);
    const GunInfo* oldest = SD::storeItems[6].get();
    SD::nextStoreRow();
    ASSERT_EQ(SD::storeItems.size(), 10u);
    EXPECT_EQ(SD::storeItems[9].get(), oldest);
    EXPECT_EQ(gVar::mall_guns_lvl, (gVar::Row<int, 10>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(SDTest, TheMirrorMarksEmptyRows) {
    gVar::Init();
    SD::storeItems.resize(3);
    gVar::storeItem2LoadLocal();
    EXPECT_EQ(gVar::mall_guns[3], -1);
    EXPECT_EQ(gVar::mall_guns_lvl[9], -1);
    // The three filled rows take six characters, a digit and a bar each; behind them come seven
    // entries of -1.
    EXPECT_EQ(storedOnDisk("mall_guns_star").substr(6), repeated(-1, 7));
}

TEST_F(SDTest, SmawgWaitsForFifteenOpenStages) {
    gVar::Init();
    gVar::bpBuilt_num = 1;
    gVar::bpBuilt[0] = gunId("SMAWG");
    for (const auto& [stages, offered] : {std::pair{14, "Five Seven"}, std::pair{15, "SMAWG"}}) {
        openStages(stages);
        // Set anew in each round, because a draw takes types out of the bag. 8 stands last and is
        // tried first, and the new row lands at position 0.
        SD::storeOrder = {0, 8};
        SD::createStoreRow(1);
        EXPECT_EQ(SD::storeItems[0]->name, offered) << stages;
    }
}

TEST_F(SDTest, AnEmptyBagIsRefilledBeforeADraw) {
    gVar::Init();
    SD::storeOrder.clear();
    SD::createStoreRow(1);
    // A full bag has eleven types, and the row just made took one of them.
    EXPECT_EQ(SD::storeOrder.size(), 10u);
}

// ---- squad codes ----

class SquadCodeTest : public SDTest {
protected:
    void SetUp() override {
        SDTest::SetUp();
        gVar::Init();
        // Set before the hires and unlocks below, whose results are not checked here.
        gVar::gold = gVar::money = 100000;
        gVar::hireHero(2);
        gVar::hireHero(6);
        gVar::unlockSkill(2, 3);
        gVar::unlockSkill(2, 4);
        gVar::equpHeroWp(0, gVar::wpAttachment, gVar::InsertPerk(0, 3));
        gVar::equpHeroWp(2, gVar::wpEquipment, gVar::InsertPerk(1, 2));
        gVar::heroes[0]->perkTiers[1] = CPerks("", Stats_Perks::perk1Ar[1]->key, CPerks::choiceSecond);
        // Counts on across all three heroes, so each look number is different and a value that
        // ends up in the wrong field or the wrong hero shows in the comparison.
        int look = 1;
        for (const int hero : {0, 2, 6}) {
            UnitInfo& record = *gVar::heroes[hero];
            for (int& number : record.lookNumbers) number = look++;
            record.frameA = 3 + hero;
            record.frameB = 47 + hero;
        }
        gVar::heroes[6]->level = 24; // encodes as "<", written as "!"
        // -1 is an empty place and is left out of the code, while the order of the others is kept:
        // heroes 2, 0 and 6 come back as records 0, 1 and 2.
        SD::squad = {2, -1, 0, 6, -1};
    }

    static void expectSameHero(const UnitInfo& decoded, const UnitInfo& source) {
        EXPECT_EQ(decoded.classKey, source.classKey);
        EXPECT_EQ(decoded.level, source.level);
        EXPECT_EQ(decoded.flaw, source.flaw);
        EXPECT_EQ(decoded.killstreak, source.killstreak);
        for (int tier = 0; tier < 3; ++tier) {
            EXPECT_EQ(decoded.getEquippedPerk(tier)->key, source.getEquippedPerk(tier)->key) << tier;
        }
        for (const auto& [got, want] : {std::pair{&decoded.primary, &source.primary},
                                        std::pair{&decoded.secondary, &source.secondary}}) {
            // These two guard the pointers used below. A failure leaves only this helper, and the
            // test goes on with the next hero.
            ASSERT_TRUE(*got);
            ASSERT_TRUE(*want);
            EXPECT_EQ((*got)->name, (*want)->name);
            EXPECT_EQ((*got)->level, (*want)->level);
            EXPECT_EQ((*got)->rarity, (*want)->rarity);
        }
        EXPECT_EQ(decoded.attachment, source.attachment);
        EXPECT_EQ(decoded.equipment, source.equipment);
        EXPECT_EQ(decoded.lookNumbers, source.lookNumbers);
        EXPECT_EQ(decoded.frameA, source.frameA);
        EXPECT_EQ(decoded.frameB, source.frameB);
    }
};

TEST_F(SquadCodeTest, CodesCarryTheSquadAndReadBack) {
    SD::createSquadCode();
    const std::string& code = SD::squadCode;
    EXPECT_TRUE(code.starts_with("JXQ3["));
    EXPECT_EQ(code.back(), ']');
    // Prefix, count, four check digits, 23 characters for each of three heroes and the end mark
    // make 80 characters.
    EXPECT_EQ(code.size(), 5u + 1 + 4 + 3 * 23 + 1);
    // Level 24 would be character 36 + 24 = 60, which is '<'; it has to appear as '!' instead.
    EXPECT_EQ(code.find('<'), std::string::npos);
    EXPECT_NE(code.find('!'), std::string::npos);

    std::vector<std::unique_ptr<UnitInfo>> squad;
    ASSERT_TRUE(SD::readSquadCode(code, squad));
    ASSERT_EQ(squad.size(), 3u);
    expectSameHero(*squad[0], *gVar::heroes[2]);
    expectSameHero(*squad[1], *gVar::heroes[0]);
    expectSameHero(*squad[2], *gVar::heroes[6]);
    EXPECT_GT(squad[0]->health, 0); // stats computed
}

TEST_F(SquadCodeTest, AnEmptyHandTravelsAsTheClassDefaultGun) {
    gVar::heroes[2]->primary.reset();
    SD::squad = {2};
    SD::createSquadCode();
    std::vector<std::unique_ptr<UnitInfo>> squad;
    ASSERT_TRUE(SD::readSquadCode(SD::squadCode, squad));
    const Stats_Classes* row = Stats_Classes::getItemOb(gVar::heroes[2]->classKey);
    // The reader gives this hero a real gun and not an empty hand: the one listed for the first
    // primary type of its class, at level 1.
    EXPECT_EQ(squad[0]->primary->name, Stats_Guns::getTypeAr(row->primaryTypes[0])->name);
    EXPECT_EQ(squad[0]->primary->level, 1);
}

TEST_F(SquadCodeTest, DamagedCodesAreRefusedAndGiveNoHeroes) {
    SD::createSquadCode();
    const std::string code = SD::squadCode;
    std::string changedValue = code;
    // The header takes positions 0 to 9, so 12 lies in the first hero's data. One more there makes
    // the sum differ from the check digits.
    changedValue[12] = static_cast<char>(changedValue[12] + 1);
    std::string changedCheck = code;
    // Position 9 is the last check digit. A 0, written '$', becomes 1, and everything else becomes
    // 0, so the digit is sure to change.
    changedCheck[9] = static_cast<char>(changedCheck[9] == '$' ? '%' : '$');
    std::string tooMany = code;
    // Position 5 holds the count, which now says six heroes while the data of only three follows.
    tooMany[5] = static_cast<char>('$' + 6);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a changed value", changedValue},
        {"a changed check digit", changedCheck},
        {"a wrong count", tooMany},
        {"a missing character", code.substr(0, code.size() - 2) + "]"},
        {"no end mark", code.substr(0, code.size() - 1)},
        {"another prefix", "JXQ4" + code.substr(4)},
        {"an empty text", ""},
        {"a header only", "JXQ3[%$$$$]"},
    };
    for (const auto& [what, text] : cases) {
        std::vector<std::unique_ptr<UnitInfo>> squad;
        EXPECT_FALSE(SD::readSquadCode(text, squad)) << what;
        EXPECT_TRUE(squad.empty()) << what;
    }
}

TEST_F(SquadCodeTest, ASquadWithoutHeroesIsNoCode) {
    SD::squad = {-1, -1};
    SD::createSquadCode();
    std::vector<std::unique_ptr<UnitInfo>> squad;
    // Whatever createSquadCode leaves in squadCode for such a squad must not read as a code.
    EXPECT_FALSE(SD::readSquadCode(SD::squadCode, squad));
}

TEST_F(SquadCodeTest, CharacterMappingIsItsOwnInverse) {
    // The total has to start at 0, because cc adds each value to it when its second argument is
    // true. cc2 is called with false below and adds nothing, so the sum is that of 0 to 219, which
    // is 24090.
    SD::squadCodeTot = 0;
    for (int value = 0; value <= 219; ++value) {
        const std::string text = SD::cc(value, true);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(SD::cc2(text, 0, false), value);
    }
    EXPECT_EQ(SD::squadCodeTot, 219 * 220 / 2);
    EXPECT_EQ(SD::cc(0, false), "$");
    // Values out of range are clamped before they are written: -5 becomes 0, the character '$',
    // and 500 becomes 219, the highest value one character can carry.
    EXPECT_EQ(SD::cc(-5, false), "$");
    EXPECT_EQ(SD::cc2(SD::cc(500, false), 0, false), 219);
}

} // namespace
