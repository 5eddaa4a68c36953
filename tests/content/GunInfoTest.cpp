/*
 * Checks how a GunInfo is built from a name, level and rarity, and how it is reduced to a saved
 * form and rebuilt. A gun owns a scaled copy of its table row, made either in the constructor or
 * later by setStats, while the table row stays shared and untouched. Name, rarity and modification
 * bits can come from the global drand48 family generator, so the tests seed it, predict the draws,
 * and seed it again just before building the gun.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "core/Math2.h"
#include "core/UT.h"

namespace {

class GunInfoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Stats_Guns::Init(); }

    // The bits the five construction draws give right after srand48(seed).
    static int modBitsAfterSeed(long seed) {
        // Reseeds the shared generator and leaves it five draws further on. Callers must therefore
        // take this value first and call srand48 again before they build the gun.
        srand48(seed);
        int bits = 0;
        for (int mod = 1; mod <= 5; ++mod) {
            // Each modification has a one in ten chance of its own, so a gun may start with none,
            // several or all five.
            if (Math2::random0_1() < 0.1f) bits |= UT::intToBit(mod);
        }
        return bits;
    }
};

TEST_F(GunInfoTest, BuildsTheScaledCopyAndDisplayName) {
    const GunInfo gun("TAC 45", 1, 0, true);
    ASSERT_NE(gun.stats, nullptr);
    EXPECT_EQ(gun.name, "TAC 45");
    EXPECT_EQ(gun.level, 1);
    EXPECT_EQ(gun.statsLevel, 1);
    EXPECT_EQ(gun.rarity, 0);
    EXPECT_EQ(gun.upgradeStep, 0);
    EXPECT_EQ(gun.displayName, "TAC 45");
    EXPECT_EQ(gun.stats->price, 70);
    EXPECT_FLOAT_EQ(gun.stats->damage, 12);
    EXPECT_FLOAT_EQ(gun.stats->fireDelay, 11.2f);
    EXPECT_NE(gun.stats.get(), Stats_Guns::getItemOb("TAC 45"));
}

TEST_F(GunInfoTest, StatsWaitUntilAskedFor) {
    GunInfo gun("Katana", 4, 2, false);
    // Without the last argument set there is no copy and no display name; code that reads stats
    // must call setStats first.
    EXPECT_EQ(gun.stats, nullptr);
    EXPECT_EQ(gun.displayName, "");
    gun.setStats();
    ASSERT_NE(gun.stats, nullptr);
    EXPECT_EQ(gun.statsLevel, 4);
    EXPECT_EQ(gun.displayName, "Katana");
}

TEST_F(GunInfoTest, LevelAboveTheTopIsKeptOneAboveIt) {
    const GunInfo gun("TAC 45", 35, 0, true);
    EXPECT_EQ(gun.level, 31);
    // The factor grows by 1.5 over the 29 steps from level 1 to 30, so level 31 gives 1 + 1.5 x 30
    // / 29 = 2.5517. Level 35 is cut to 31, while 30 and even 0 stay as given.
    EXPECT_NEAR(Stats_Guns::getDamageAtLevel("TAC 45", 31), 2.5517f, 1e-4);
    EXPECT_NEAR(gun.stats->damage, 12 * 2.5517f, 1e-3);
    EXPECT_EQ(GunInfo("TAC 45", 30, 0, false).level, 30);
    EXPECT_EQ(GunInfo("TAC 45", 0, 0, false).level, 0);
}

TEST_F(GunInfoTest, NegativeRarityIsDrawnAndOthersAreKept) {
    std::set<int> drawn;
    srand48(21);
    for (int i = 0; i < 200; ++i) drawn.insert(GunInfo("AK12", 1, -1, false).rarity);
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5}));

    const GunInfo seven("AK12", 1, 7, true);
    const GunInfo zero("AK12", 1, 0, true);
    // A rarity above 5 is stored unchanged but scales like rarity 0.
    EXPECT_EQ(seven.rarity, 7);
    EXPECT_EQ(seven.stats->damage, zero.stats->damage);
    EXPECT_EQ(seven.stats->price, zero.stats->price);
    EXPECT_EQ(seven.displayName, "AK12");
}

TEST_F(GunInfoTest, DisplayNameByRarity) {
    // The nickname shows at rarity 5, and for the Katana at 3 as well, though not at 4. The other
    // cases show the row's altName, which can differ from its key: "Flak Cannon" appears as
    // "Microwave".
    const std::pair<std::pair<const char*, int>, const char*> cases[] = {
        {{"Katana", 3}, "Tamsuke Orinaga"}, {{"Katana", 4}, "Katana"},     {{"Katana", 5}, "Tamsuke Orinaga"},
        {{"Flak Cannon", 5}, "Bad News"},   {{"Flak Cannon", 4}, "Microwave"}, {{"Flak Cannon", 0}, "Microwave"},
        {{"Shuriken", 1}, "Deadily Shuriken"}, {{"Honey Badger", 5}, "Crazy Badger"},
    };
    for (const auto& [gun, shown] : cases) {
        EXPECT_EQ(GunInfo(gun.first, 1, gun.second, true).displayName, shown) << gun.first << " " << gun.second;
    }
}

TEST_F(GunInfoTest, UnknownNameKeepsItsNameButCopiesRowZero) {
    const GunInfo gun("mechlaser", 1, 0, true);
    // The gun keeps the name it was asked for, but the lookup falls back to row zero, so name and
    // stats->name differ from here on.
    EXPECT_EQ(gun.name, "mechlaser");
    EXPECT_EQ(gun.stats->name, "TAC 45");
    EXPECT_EQ(gun.displayName, "TAC 45");
}

TEST_F(GunInfoTest, EmptyNameDrawsAnyRow) {
    srand48(4);
    const float r = Math2::random0_1();
    srand48(4);
    const GunInfo gun("", 1, 0, true);
    // The first draw picks the row, before the modification draws: r in [0, 1) times 66, cut to a
    // whole number, gives an index from 0 to 65.
    EXPECT_EQ(gun.name, Stats_Guns::itemAr[static_cast<size_t>(r * 66)]->name);

    std::set<std::string> names;
    for (int i = 0; i < 500; ++i) names.insert(GunInfo("", 1, 0, false).name);
    EXPECT_GT(names.size(), 50u);
    for (const auto& name : names) EXPECT_EQ(Stats_Guns::getItemOb(name)->name, name);
}

TEST_F(GunInfoTest, ModificationBitsComeFromFiveDraws) {
    bool someSet = false;
    for (long seed = 1; seed <= 60; ++seed) {
        const int expected = modBitsAfterSeed(seed);
        srand48(seed);
        const GunInfo gun("UMP 45", 3, 1, true);
        EXPECT_EQ(gun.modBits, expected) << seed;
        for (int mod = 1; mod <= 5; ++mod) EXPECT_EQ(gun.hasMod(mod), (expected & UT::intToBit(mod)) != 0);
        someSet = someSet || expected != 0;
    }
    // Guards against an empty proof: had no seed set a bit, the comparisons above would only ever
    // have matched zeros.
    EXPECT_TRUE(someSet);
}

TEST_F(GunInfoTest, SetStatsReplacesTheCopy) {
    GunInfo gun("MK14", 1, 0, true);
    const float damageAtOne = gun.stats->damage;
    gun.level = 30;
    gun.rarity = 5;
    gun.setStats();
    EXPECT_EQ(gun.statsLevel, 30);
    // The new copy starts from the table row again, so the factors are rarity 5 (1.3) and level 30
    // (2.5) on the level 1 damage, not on an already scaled value. Accuracy stops at 99.
    EXPECT_FLOAT_EQ(gun.stats->damage, damageAtOne * 1.3f * 2.5f);
    EXPECT_EQ(gun.stats->accuracy, 99);
    EXPECT_EQ(gun.displayName, "Marksman");
}

struct SavedCase {
    const char* name;
    int level;
    int rarity;
    int id;
};

TEST_F(GunInfoTest, SavedFormRoundTripDrawsFreshModificationBits) {
    const SavedCase cases[] = {
        {"TAC 45", 1, 0, 0},    {"Katana", 12, 3, 13}, {"Flak Cannon", 30, 5, 47},
        {"Rail Gun", 31, 2, 54}, {"bomb", 7, 4, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        srand48(100);
        const GunInfo original(c.name, c.level, c.rarity, true);
        const GunInfo::SavedForm saved = original.toSaved();
        EXPECT_EQ(saved.id, c.id);
        EXPECT_EQ(saved.level, c.level);
        EXPECT_EQ(saved.rarity, c.rarity);

        // The saved form carries id, level and rarity but no modification bits. Seed 200 in place
        // of 100 shows that the rebuilt gun takes its bits from new draws.
        const int fresh = modBitsAfterSeed(200);
        srand48(200);
        const auto rebuilt = GunInfo::fromSaved(saved);
        EXPECT_EQ(rebuilt->name, c.name);
        EXPECT_EQ(rebuilt->level, c.level);
        EXPECT_EQ(rebuilt->rarity, c.rarity);
        EXPECT_EQ(rebuilt->modBits, fresh);
        EXPECT_EQ(rebuilt->upgradeStep, 0);
        EXPECT_EQ(rebuilt->displayName, original.displayName);
        EXPECT_EQ(rebuilt->stats->price, original.stats->price);
        EXPECT_EQ(rebuilt->stats->damage, original.stats->damage);
        EXPECT_EQ(rebuilt->stats->clipSize, original.stats->clipSize);
        EXPECT_EQ(rebuilt->stats->fireDelay, original.stats->fireDelay);
    }
}

TEST_F(GunInfoTest, SavedFormFromOutsideIsChecked) {
    // An id outside 0 to 65 becomes row zero, and the level is still used.
    for (const int badId : {-1, 66, 5000}) {
        const auto gun = GunInfo::fromSaved({badId, 3, 1});
        EXPECT_EQ(gun->name, "TAC 45") << badId;
        EXPECT_EQ(gun->level, 3);
    }
    // Saved levels are held between 1 and 31, stricter than the constructor, which keeps a level
    // of 0.
    EXPECT_EQ(GunInfo::fromSaved({15, 0, 0})->level, 1);
    EXPECT_EQ(GunInfo::fromSaved({15, -40, 0})->level, 1);
    EXPECT_EQ(GunInfo::fromSaved({15, 99, 0})->level, 31);
    EXPECT_EQ(GunInfo("mechlaser", 1, 0, false).toSaved().id, 0);
}

TEST_F(GunInfoTest, RebuildingTheSameGunGivesTheSameStats) {
    const GunInfo::SavedForm saved{23, 9, 4};
    const auto first = GunInfo::fromSaved(saved);
    const auto second = GunInfo::fromSaved(saved);
    EXPECT_EQ(first->stats->damage, second->stats->damage);
    EXPECT_EQ(first->stats->price, second->stats->price);
    EXPECT_NE(first->stats.get(), second->stats.get());
}

TEST_F(GunInfoTest, MovedGunKeepsItsCopy) {
    GunInfo gun("Vulcan", 2, 1, true);
    const Stats_Guns* copy = gun.stats.get();
    GunInfo moved(std::move(gun));
    EXPECT_EQ(moved.stats.get(), copy);
    EXPECT_EQ(moved.name, "Vulcan");
}

} // namespace
