/*
 * Checks a unit's record from its fresh state through stats, skills, perks and guns. InitStats
 * scales the class and level stats by a factor and rebuilds activeSkills from the record's keys,
 * while prepareForGame chooses the scaling from condition, match type and whether the unit is the
 * player's. RandomPerks fills the three tiers with offers that getEquippedPerk later picks from.
 * All this leans on static gun, perk and class tables and on the static match type, so the fixture
 * fills the tables once and sets the match type before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/MatchSettings.h"
#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/TExtra.h"
#include "content/UnitInfo.h"

namespace {

class UnitInfoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Stats_Guns::Init();
        Stats_Perks::Init();
        Stats_Classes::Init();
    }

    // The match type is static and changes how prepareForGame scales, so a value of 2 left behind
    // by one test would switch off the condition scaling in the next.
    void SetUp() override {
        savedMatchType = MatchSettings::matchType;
        MatchSettings::matchType = 0;
    }
    void TearDown() override { MatchSettings::matchType = savedMatchType; }

    // Sets class and level only. The stats stay at zero until InitStats or prepareForGame runs,
    // and the condition stays at the full 400.
    static std::unique_ptr<UnitInfo> makeHero(const std::string& classKey, int level) {
        auto hero = std::make_unique<UnitInfo>();
        hero->classKey = classKey;
        hero->level = level;
        return hero;
    }

    static bool inList(const Stats_Perks::List& list, const std::string& key) {
        return std::any_of(list.begin(), list.end(), [&](const Stats_Perks* row) { return row->key == key; });
    }

    int savedMatchType = 0;
};

// Condition starts at 400, the top of its scale, so a new unit counts as fully fit without any
// setup, while its health is still 0.
TEST_F(UnitInfoTest, NewRecordIsEmptyAndFullyFit) {
    const UnitInfo hero;
    EXPECT_EQ(hero.level, 0);
    EXPECT_EQ(hero.team, 0);
    EXPECT_EQ(hero.condition, 400);
    EXPECT_EQ(hero.runAnim, 1);
    EXPECT_FLOAT_EQ(hero.health, 0);
    EXPECT_EQ(hero.armour, 0);
    EXPECT_EQ(hero.frameA, 0);
    EXPECT_EQ(hero.lookNumbers, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(hero.primary, nullptr);
    EXPECT_EQ(hero.secondary, nullptr);
    EXPECT_TRUE(hero.perkTiers.empty());
    EXPECT_EQ(hero.activeSkills.size(), 0u);
    EXPECT_EQ(hero.fixedSkills.size(), 0u);
    EXPECT_FLOAT_EQ(hero.getExtra().statBonus, 0);
    EXPECT_FALSE(hero.getExtra().eliminated);
    EXPECT_FALSE(hero.getExtra().permaRegen);
    EXPECT_FLOAT_EQ(hero.getExtra().squadLevelBonus, 0);
    EXPECT_FLOAT_EQ(hero.getExtra().startKills, 0);
    EXPECT_EQ(hero.name, "");
    EXPECT_EQ(hero.look, "");
}

TEST_F(UnitInfoTest, LevelOneEngineerStatsAtFactorOneAndATenth) {
    auto hero = makeHero("eng", 1);
    hero->InitStats(1.0f);
    EXPECT_FLOAT_EQ(hero->health, 85);
    EXPECT_FLOAT_EQ(hero->crit, 5);
    EXPECT_EQ(hero->armour, 75);
    EXPECT_EQ(hero->aim, 4);
    EXPECT_EQ(hero->mobile, 3);
    EXPECT_EQ(hero->aggro, 2);

    // Fractions are rounded up, which keeps small stats from vanishing: health 85 * 0.1 = 8.5
    // becomes 9, and aggro 2 * 0.1 = 0.2 becomes 1, where rounding to the nearest would give 0.
    hero->InitStats(0.1f);
    EXPECT_FLOAT_EQ(hero->health, 9);
    EXPECT_FLOAT_EQ(hero->crit, 1);
    EXPECT_EQ(hero->armour, 8);
    EXPECT_EQ(hero->aim, 1);
    EXPECT_EQ(hero->mobile, 1);
    EXPECT_EQ(hero->aggro, 1);
}

TEST_F(UnitInfoTest, TopLevelJuggernautAtFactorOne) {
    auto hero = makeHero("jug", 30);
    hero->InitStats(1.0f);
    EXPECT_FLOAT_EQ(hero->health, 300);
    EXPECT_FLOAT_EQ(hero->crit, 10);
    EXPECT_EQ(hero->armour, 150);
    EXPECT_EQ(hero->aim, 5);
}

// Health, crit and aim come from the class, so an unknown key leaves them at 0. Armour follows the
// level alone: 75 at level 1 here as for the Engineer, and 150 at level 30 for Juggernaut and
// Sniper alike.
TEST_F(UnitInfoTest, UnknownClassGetsZeroStatsButArmour) {
    auto hero = makeHero("xyz", 1);
    hero->InitStats(1.0f);
    EXPECT_FLOAT_EQ(hero->health, 0);
    EXPECT_FLOAT_EQ(hero->crit, 0);
    EXPECT_EQ(hero->aim, 0);
    EXPECT_EQ(hero->armour, 75);
}

// Going past INT_MAX is undefined in C++, both in int arithmetic and in a conversion from float,
// so the result has to be limited before it is stored as an int. The check on aim would catch a
// value that wrapped to a negative one.
TEST_F(UnitInfoTest, AbsurdLevelsSaturateInsteadOfOverflowing) {
    auto hero = makeHero("eng", 2000000000);
    hero->InitStats(1.0f);
    EXPECT_EQ(hero->armour, INT_MAX);
    EXPECT_GT(hero->aim, 0);
}

struct PrepareCase {
    int matchType;
    int condition;
    bool isPlayer;
    float health; // of a level-1 Engineer (85 at factor 1)
};

// Condition works in bands that include their upper end: 301 and up, 201 to 300, 101 to 200, and
// 100 or less. For a level-1 Engineer they give 85, 68, 43 (42.5 rounded up) and 9 (8.5 rounded
// up). The player's unit gets 98 instead of 85, but in the top band only. Match type 2 ignores
// both condition and player and stays at 85, and conditions outside 0 to 400 fall into the nearest
// band.
TEST_F(UnitInfoTest, PrepareForGameScalesByConditionAndMatch) {
    // clang-format off
    const PrepareCase cases[] = {
        {0, 400, true,  98}, {0, 301, true,  98}, {0, 400, false, 85}, {0, 301, false, 85},
        {0, 300, true,  68}, {0, 201, true,  68}, {0, 300, false, 68},
        {0, 200, true,  43}, {0, 101, false, 43},
        {0, 100, true,  9},  {0, 0,   false, 9},
        {1, 400, true,  98}, {1, 150, false, 43},
        {2, 400, true,  85}, {2, 301, false, 85}, {2, 200, true, 85}, {2, 0, true, 85},
        {0, 450, true,  98}, {0, -20, true,  9},
    };
    // clang-format on
    for (const PrepareCase& c : cases) {
        MatchSettings::matchType = c.matchType;
        auto hero = makeHero("eng", 1);
        hero->condition = c.condition;
        // Set to nonzero values so that the reset by prepareForGame shows.
        hero->matchExp = 12;
        hero->matchGold = 34;
        hero->prepareForGame(c.isPlayer);
        EXPECT_FLOAT_EQ(hero->health, c.health)
            << "match " << c.matchType << " condition " << c.condition << " player " << c.isPlayer;
        EXPECT_FLOAT_EQ(hero->matchExp, 0);
        EXPECT_FLOAT_EQ(hero->matchGold, 0);
    }
}

TEST_F(UnitInfoTest, PrepareForGameAtTheTopLevelKeepsArmourOnItsLine) {
    auto hero = makeHero("sni", 30);
    hero->prepareForGame(false);
    EXPECT_EQ(hero->armour, 150);
    EXPECT_FLOAT_EQ(hero->health, 140);
    // A condition of 250 scales by 0.8: armour 150 becomes 120 and health 140 becomes 112. Both
    // are whole numbers, so rounding plays no part.
    hero->condition = 250;
    hero->prepareForGame(false);
    EXPECT_EQ(hero->armour, 120);
    EXPECT_FLOAT_EQ(hero->health, 112);
}

// The bonus of 0.4 lifts the factor from 1 to 1.4, and 85 * 1.4 = 119.
TEST_F(UnitInfoTest, OwnStatBonusRaisesTheFactor) {
    auto hero = makeHero("eng", 1);
    hero->getExtra().statBonus = 0.4f;
    hero->InitStats(1.0f);
    EXPECT_FLOAT_EQ(hero->health, 119);
}

// attachExtra makes getExtra return a record that the caller owns and several units can share. It
// lives on the stack here, so a unit that deleted it would corrupt memory; the inner scope ends
// both units while the record is still in use, one of them still attached.
TEST_F(UnitInfoTest, MissionRecordIsSharedAndNeverReleasedByTheRecords) {
    TExtra missionExtra;
    missionExtra.statBonus = 0.4f;
    {
        auto first = makeHero("eng", 1);
        auto second = makeHero("eng", 1);
        // Written to the unit's own record before attaching, to show further down that attaching
        // only hides that record and that a null pointer brings it back unchanged.
        first->getExtra().statBonus = 2.0f;
        first->attachExtra(&missionExtra);
        second->attachExtra(&missionExtra);
        EXPECT_EQ(&first->getExtra(), &missionExtra);
        first->getExtra().eliminated = true;
        EXPECT_TRUE(second->getExtra().eliminated);
        second->InitStats(1.0f);
        EXPECT_FLOAT_EQ(second->health, 119);

        first->attachExtra(nullptr);
        EXPECT_NE(&first->getExtra(), &missionExtra);
        EXPECT_FLOAT_EQ(first->getExtra().statBonus, 2.0f);
    }
    // Both records are gone; the mission's record is still whole.
    EXPECT_FLOAT_EQ(missionExtra.statBonus, 0.4f);
    EXPECT_TRUE(missionExtra.eliminated);
}

// init detaches the shared record, empties fixedSkills and puts the level back to 0, but keeps
// classKey.
TEST_F(UnitInfoTest, InitGivesTheRecordAFreshOwnOverride) {
    TExtra missionExtra;
    auto hero = makeHero("eng", 5);
    hero->attachExtra(&missionExtra);
    hero->fixedSkills.setSkill("rage", 1);
    hero->init();
    EXPECT_NE(&hero->getExtra(), &missionExtra);
    EXPECT_EQ(hero->fixedSkills.size(), 0u);
    EXPECT_EQ(hero->level, 0);
    EXPECT_EQ(hero->classKey, "eng");
}

TEST_F(UnitInfoTest, ActiveSkillsTakeTheTableValuesOfTheRecordsKeys) {
    auto hero = makeHero("eng", 1);
    hero->trait = "turret1";
    hero->flaw = "spawn0";
    hero->attachment = "dmg1";
    hero->equipment = "burn1";
    // The last argument is the choice: 2 takes the second key (exp1), 1 the first (regen1), and 0
    // neither, which puts "none" in the list.
    hero->perkTiers = {CPerks("gold1", "exp1", 2), CPerks("regen1", "luck1", 1), CPerks("aim1", "rage", 0)};
    // Only the name of a fixed skill counts. The 99 is dropped and the active entry gets the
    // table's value, -1.
    hero->fixedSkills.setSkill("coating_", 99);
    // Shows that the rebuild starts from an empty list, since this entry must be gone afterwards.
    hero->activeSkills.setSkill("stale", 5);
    hero->InitStats(1.0f);

    const TSkill& skills = hero->activeSkills;
    EXPECT_FLOAT_EQ(skills.getSkill("turret1"), 0.75f);
    EXPECT_FLOAT_EQ(skills.getSkill("spawn0"), 2);
    EXPECT_FLOAT_EQ(skills.getSkill("dmg1"), 1.05f);
    EXPECT_FLOAT_EQ(skills.getSkill("burn1"), 0.75f);
    EXPECT_FLOAT_EQ(skills.getSkill("exp1"), 1.1f);
    EXPECT_FLOAT_EQ(skills.getSkill("gold1"), 0);
    EXPECT_FLOAT_EQ(skills.getSkill("regen1"), 0.5f);
    EXPECT_FLOAT_EQ(skills.getSkill("luck1"), 0);
    EXPECT_FLOAT_EQ(skills.getSkill("coating_"), -1);
    EXPECT_FLOAT_EQ(skills.getSkill("stale"), 0);
    // The order follows the rebuild: trait, flaw, attachment, equipment, the three tiers' chosen
    // perks, then the fixed skills.
    const std::vector<std::string> order{"turret1", "spawn0", "dmg1", "burn1", "exp1", "regen1", "none", "coating_"};
    ASSERT_EQ(skills.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(skills.entries()[i].name, order[i]);
}

// With no tiers at all, every tier lookup gives "none", and because setting a name again
// overwrites its entry, a single one remains.
TEST_F(UnitInfoTest, RecordWithoutTiersStillHoldsTheNonePerk) {
    auto hero = makeHero("med", 1);
    hero->InitStats(1.0f);
    ASSERT_EQ(hero->activeSkills.size(), 1u);
    EXPECT_EQ(hero->activeSkills.entries()[0].name, "none");
    for (int tier = 0; tier < 3; ++tier) EXPECT_EQ(hero->getEquippedPerk(tier)->key, "none");
}

// A perk counts as equipped only with choice 1 or 2. A choice of 0, a tier outside 0 to 2 and a
// key that is not in the table all end at the "none" row, so the result can be used without a null
// check.
TEST_F(UnitInfoTest, EquippedPerkFollowsTheChoice) {
    auto hero = makeHero("eng", 1);
    hero->perkTiers = {CPerks("gold1", "exp1", 1), CPerks("regen1", "luck1", 2), CPerks("aim1", "rage", 0)};
    EXPECT_EQ(hero->getEquippedPerk(0)->key, "gold1");
    EXPECT_EQ(hero->getEquippedPerk(1)->key, "luck1");
    EXPECT_EQ(hero->getEquippedPerk(2)->key, "none");
    EXPECT_EQ(hero->getEquippedPerk(3)->key, "none");
    EXPECT_EQ(hero->getEquippedPerk(-1)->key, "none");
    hero->perkTiers[0].pushInt(7);
    EXPECT_EQ(hero->getEquippedPerk(0)->key, "none");
    hero->perkTiers[0] = CPerks("no such perk", "", 1);
    EXPECT_EQ(hero->getEquippedPerk(0)->key, "none");
}

// The name has to equal one of hero1 to hero12 exactly. Comparing only the start would let
// "hero1x" through, and reading the number after "hero" would accept "hero01".
TEST_F(UnitInfoTest, OnlyTheTwelveOwnIdsAreTheTeam) {
    UnitInfo hero;
    for (int id = 1; id <= 12; ++id) {
        hero.name = "hero" + std::to_string(id);
        EXPECT_TRUE(hero.isMyTeam()) << hero.name;
    }
    for (const char* other : {"hero0", "hero13", "hero1x", "hero", "Hero1", "HERO12", "hero01", " hero1", ""}) {
        hero.name = other;
        EXPECT_FALSE(hero.isMyTeam()) << other;
    }
}

TEST_F(UnitInfoTest, ExperienceGoldAndDeathsAddUp) {
    UnitInfo hero;
    // addExp credits the same amount to experience and to gold, which is why both reach 12 below.
    hero.addExp(5);
    hero.addExp(7);
    hero.addDeath();
    hero.addDeath();
    EXPECT_FLOAT_EQ(hero.matchExp, 12);
    EXPECT_FLOAT_EQ(hero.matchGold, 12);
    EXPECT_EQ(hero.deaths, 2);
}

// Each gun takes over the unit's new level, and an empty gun slot is skipped and stays empty. A
// gun added later gets its stats at the next call.
TEST_F(UnitInfoTest, SetupLevelStatsRescalesBothGuns) {
    auto hero = makeHero("eng", 1);
    hero->primary = std::make_unique<GunInfo>("TAC 45", 1, 0, true);
    hero->setupLevelStats(30);
    EXPECT_EQ(hero->level, 30);
    EXPECT_EQ(hero->primary->level, 30);
    EXPECT_EQ(hero->primary->statsLevel, 30);
    EXPECT_FLOAT_EQ(hero->primary->stats->damage, 30);
    EXPECT_EQ(hero->secondary, nullptr);

    hero->secondary = std::make_unique<GunInfo>("Knife", 1, 0, false);
    hero->setupLevelStats(2);
    ASSERT_NE(hero->secondary->stats, nullptr);
    EXPECT_EQ(hero->secondary->statsLevel, 2);
}

// Despite its name the function gives no position: "aim0" stands at position 2 and the answer is
// still 0. Callers can only compare the result with -1.
TEST_F(UnitInfoTest, MembershipTestAnswersZeroOrMinusOne) {
    const std::vector<std::string> list{"", "gold1", "aim0"};
    EXPECT_EQ(stringindex(list, "aim0"), 0);
    EXPECT_EQ(stringindex(list, "gold1"), 0);
    EXPECT_EQ(stringindex(list, ""), 0);
    EXPECT_EQ(stringindex(list, "gold"), -1);
    EXPECT_EQ(stringindex({}, "gold1"), -1);
}

TEST_F(UnitInfoTest, RandomPerksOfASniperDrawSixDifferentOffers) {
    for (long seed : {1L, 2L, 3L, 42L, 1000L}) {
        srand48(seed);
        auto hero = makeHero("sni", 1);
        hero->flaw = "aim0";
        hero->RandomPerks();
        ASSERT_EQ(hero->perkTiers.size(), 3u);
        std::set<std::string> offers;
        // The first and third tiers draw from the same list, so four of its 8 rows are used. That
        // the six offers differ therefore depends on remembering the taken keys across tiers.
        const Stats_Perks::List* lists[] = {&Stats_Perks::perk2Ar, &Stats_Perks::perk0Ar, &Stats_Perks::perk2Ar};
        for (int tier = 0; tier < 3; ++tier) {
            const CPerks& perks = hero->perkTiers[static_cast<std::size_t>(tier)];
            EXPECT_EQ(perks.choice, 0);
            EXPECT_TRUE(inList(*lists[tier], perks.first)) << perks.first;
            EXPECT_TRUE(inList(*lists[tier], perks.second)) << perks.second;
            offers.insert(perks.first);
            offers.insert(perks.second);
        }
        EXPECT_EQ(offers.size(), 6u) << "seed " << seed;
    }
}

TEST_F(UnitInfoTest, RandomPerksRepeatWithTheSeedAndReplaceOldTiers) {
    auto first = makeHero("mer", 1);
    auto second = makeHero("mer", 1);
    srand48(9);
    first->RandomPerks();
    // Seeded again because both units draw from one process-wide generator, which the first call
    // has moved on.
    srand48(9);
    // An old tier that has to be replaced: if the new ones were appended, there would be four.
    second->perkTiers = {CPerks("a", "b", 1)};
    second->RandomPerks();
    ASSERT_EQ(second->perkTiers.size(), 3u);
    for (std::size_t tier = 0; tier < 3; ++tier) {
        EXPECT_EQ(first->perkTiers[tier].first, second->perkTiers[tier].first);
        EXPECT_EQ(first->perkTiers[tier].second, second->perkTiers[tier].second);
    }
}

// Slot 1 writes the first key and slot 2 the second. Each draw adds its key to the taken list,
// which is what keeps the second from repeating the first.
TEST_F(UnitInfoTest, CreatePerkFillsTheSlotAndRecordsTheKey) {
    srand48(3);
    std::vector<std::string> taken;
    CPerks tier;
    UnitInfo::createPerk(taken, tier, Stats_Perks::perk1Ar, 1);
    UnitInfo::createPerk(taken, tier, Stats_Perks::perk1Ar, 2);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], tier.first);
    EXPECT_EQ(taken[1], tier.second);
    EXPECT_NE(tier.first, tier.second);
}

// Drawing again until an unused key turns up would never end once all are taken, so the draw has
// to notice that nothing is left. No seed is needed, because each result here is forced: with
// gold1 taken, only exp1 remains.
TEST_F(UnitInfoTest, DrawFromAnExhaustedListEnds) {
    const Stats_Perks::List two{Stats_Perks::getItemOb("gold1"), Stats_Perks::getItemOb("exp1")};
    std::vector<std::string> taken{"gold1"};
    CPerks tier;
    UnitInfo::createPerk(taken, tier, two, 1);
    EXPECT_EQ(tier.first, "exp1");

    // Both rows are taken now, so the slot gets "none", which is recorded like an ordinary key.
    UnitInfo::createPerk(taken, tier, two, 2);
    EXPECT_EQ(tier.second, "none");
    EXPECT_EQ(taken.back(), "none");

    UnitInfo::createPerk(taken, tier, {}, 1);
    EXPECT_EQ(tier.first, "none");
}

} // namespace
