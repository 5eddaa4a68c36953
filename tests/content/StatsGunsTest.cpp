/*
 * Checks the gun table, the lookups and random picks over it, and the rules that turn a row into
 * an owned gun. Init builds 66 shared rows, whose pre and bonus records stay unapplied there.
 * GunInfo makes a private copy, applies the pre record, then scales by level and rarity, with the
 * bonus record added at rarity 5. Upgrades work on a GunInfo and change its modification bits.
 * Random functions use the global generator, so the tests seed it and also check how many draws
 * are taken.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "core/Math2.h"
#include "core/UT.h"

namespace {

class StatsGunsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Stats_Guns::Init(); }

    // Gives the shared row itself, so comparing addresses shows whether a lookup returned the
    // table's own object. The call to at() throws on an index outside the table.
    static const Stats_Guns& row(int id) { return *Stats_Guns::itemAr.at(static_cast<size_t>(id)); }
};

TEST_F(StatsGunsTest, TableHoldsSixtySixRowsWithTheirPositionAsIndex) {
    ASSERT_EQ(Stats_Guns::itemAr.size(), 66u);
    EXPECT_EQ(row(0).name, "TAC 45");
    EXPECT_EQ(row(65).name, "bomb");
    std::set<std::string> names;
    for (int id = 0; id < 66; ++id) {
        EXPECT_EQ(row(id).index, id);
        EXPECT_EQ(row(id).nameCopy, row(id).name);
        EXPECT_EQ(row(id).fireMode, 1) << row(id).name;
        names.insert(row(id).name);
    }
    // Names must be unique, because lookup by name could otherwise reach only one of two rows that
    // share it.
    EXPECT_EQ(names.size(), 66u);
}

TEST_F(StatsGunsTest, InitAgainRebuildsTheSameTable) {
    EXPECT_EQ(Stats_Guns::Init(), 1);
    ASSERT_EQ(Stats_Guns::itemAr.size(), 66u);
    // The lists by type and the impact values are built anew as well; an Init that only appended
    // would leave ten rows per type here.
    EXPECT_EQ(Stats_Guns::typeAr[0].size(), 5u);
    EXPECT_EQ(Stats_Guns::impactAr[8], 120);
}

TEST_F(StatsGunsTest, EachWeaponTypeListsItsFiveRowsInTableOrder) {
    ASSERT_EQ(Stats_Guns::typeAr.size(), 11u);
    for (int type = 0; type < 11; ++type) {
        const auto& rows = Stats_Guns::typeAr[static_cast<size_t>(type)];
        ASSERT_EQ(rows.size(), 5u) << type;
        // Types 0 to 10 take five consecutive rows each, so place k of a type is row type x 5 + k.
        // The lists hold pointers to the table's rows, not copies. Moving or inserting a row would
        // shift both its type and its id.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(rows[static_cast<size_t>(k)], &row(type * 5 + k));
    }
    // The last eleven rows share type 11, which has no list of its own in typeAr.
    for (int id = 55; id < 66; ++id) EXPECT_EQ(row(id).type, 11) << id;
}

struct MainValues {
    int id;
    int type;
    const char* name;
    const char* altName;
    const char* nickname;
    float damage;
    int clip;
    int range;
    float accuracy;
    float rate;
    float across;
    float down;
    const char* fireSound;
    int kind;
};

TEST_F(StatsGunsTest, RowsKeepTheirIdsAndMainValues) {
    // Spot checks spread over the types. The ids are part of what is checked, since the saved form
    // of a gun stores the row number and a reordered table would turn saved guns into others.
    const MainValues cases[] = {
        {0, 0, "TAC 45", "TAC 45", "45 Tactical", 12, 12, 66, 70, 5, 12, 8, "S_TAC45", 1},
        {4, 0, "Desert Eagle", "Desert Eagle", "Jericho", 25, 7, 60, 60, 2, 15, 8, "S_DEagle", 1},
        {13, 2, "Katana", "Katana", "Tamsuke Orinaga", 70, 0, 10, 100, 2, 8, 8, "S_Katana", 7},
        {17, 3, "AK12", "AK12", "Iron Curtain", 12, 32, 60, 60, 9, 17, 8, "S_AK12", 1},
        {29, 5, "G36R", "G36R", "Wildcat", 17, 24, 90, 70, 6, 20, 8, "S_G36R", 5},
        {36, 7, "SAW", "SAW", "Chain SAW", 7, 80, 30, 35, 9.5f, 15, -15, "S_SAW", 1},
        {43, 8, "GL06", "GL06", "Thumper", 70, 2, 66, 90, 1, 8, 8, "S_MK32", 12},
        {47, 9, "Flak Cannon", "Microwave", "Bad News", 35, 300, 20, 90, 10, 10, -30, "S_Microwave", 4},
        {54, 10, "Rail Gun", "Rail Gun", "Fortune's 500", 50, 24, 66, 80, 3, 15, 8, "S_Rail", 3},
        {56, 11, "Shuriken", "Deadily Shuriken", "Multi-Shurikens", 55, 3, 50, 80, 8, 8, 8, "S_Shuriken", 8},
        {57, 11, "env", "Environment", "", 50, 0, 0, 0, 0, 0, 0, "", 0},
        {58, 11, "Empty", "Empty", "", 50, 0, 0, 0, 0, 0, 0, "S_Empty", 0},
        {64, 11, "icebeam", "Satelite Beam", "", 30, 0, 66, 0, 0, 0, 0, "", 0},
        {65, 11, "bomb", "Vital Bomb", "", 80, 0, 66, 0, 0, 0, 0, "", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Stats_Guns& r = row(c.id);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.altName, c.altName);
        EXPECT_EQ(r.nickname, c.nickname);
        EXPECT_EQ(r.damage, c.damage);
        EXPECT_EQ(r.clipSize, c.clip);
        EXPECT_EQ(r.range, c.range);
        EXPECT_EQ(r.accuracy, c.accuracy);
        EXPECT_EQ(r.rateOfFire, c.rate);
        EXPECT_EQ(r.muzzleAcross, c.across);
        EXPECT_EQ(r.muzzleDown, c.down);
        EXPECT_EQ(r.fireSound, c.fireSound);
        EXPECT_EQ(r.bulletKind, c.kind);
    }
}

TEST_F(StatsGunsTest, ShotParametersHoldColoursAsNumbers) {
    const Stats_Guns::ShotParams tracer{1, 3.5f, 16777156, 0.3f, 1.5f, 16777156, 0.6f};
    EXPECT_EQ(row(0).shotParams, tracer);
    const Stats_Guns::ShotParams sniper{1, 3.5f, 0xcccccc, 0.3f, 1.5f, 0xeeeeee, 0.6f};
    EXPECT_EQ(row(25).shotParams, sniper);
    // The places have no fixed meaning across guns: the colours stand in the third and sixth place
    // for row 25 but in the first two for row 46. A reader has to know the kind of shot first.
    const Stats_Guns::ShotParams tesla{0x5506ff, 0x09a8ff, 0, 0, 0, 0, 0};
    EXPECT_EQ(row(46).shotParams, tesla);
    const Stats_Guns::ShotParams flame{10003, 0.7f, -3, 1, 0, 0, 0};
    EXPECT_EQ(row(45).shotParams, flame);
    EXPECT_EQ(row(10).shotParams, Stats_Guns::ShotParams{});
}

TEST_F(StatsGunsTest, TextsAreKeptAsTyped) {
    EXPECT_EQ(row(1).description, "Fastest Fire Rate,Burst Fire");
    EXPECT_EQ(row(11).bonusDescription, "Going, going, gone!");
    EXPECT_EQ(row(16).bonusDescription, "+15% Crit Chance");
    EXPECT_EQ(row(40).nickname, "Dragon's Breath");
    EXPECT_EQ(row(55).description, "");
    EXPECT_EQ(row(55).bonusDescription, "ERROROROR2@@");
    EXPECT_EQ(row(56).description, "");
    // These special rows carry the same filler text in both descriptions, and it is kept exactly
    // as it stands.
    for (int id = 57; id < 66; ++id) {
        EXPECT_EQ(row(id).description, "ERROROROR2@@") << id;
        EXPECT_EQ(row(id).bonusDescription, "ERROROROR2@@") << id;
    }
}

TEST_F(StatsGunsTest, StartingBlueprintsAreTheFirstGunOfEachTypeAndTheFirstTwoTypes) {
    std::vector<int> starting;
    for (int id = 0; id < 66; ++id) {
        if (row(id).pre.startBp) starting.push_back(id);
    }
    // Rows 0 to 9 are all of types 0 and 1. From row 10 on, it is only the first row of each type
    // up to 10, so every fifth id.
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 35, 40, 45, 50};
    EXPECT_EQ(starting, expected);
}

TEST_F(StatsGunsTest, TypeDefaultsComeBeforeThePerGunValues) {
    // Nearly all the rows picked here are the first of their type, as in 25 = 5 x 5, and show what
    // a type gives its guns. Row 55, of type 11, shows what remains where a type sets nothing: an
    // empty armIdle and no single magazine.
    EXPECT_TRUE(row(0).endlessReserve);
    EXPECT_EQ(row(0).legPose, "legup1");
    EXPECT_EQ(row(0).gunHeight, 55);
    EXPECT_EQ(row(5).aimReach, 120);
    EXPECT_EQ(row(10).selfDamageFactor, 0);
    EXPECT_EQ(row(10).splashRadius, 30);
    EXPECT_EQ(row(10).armIdle, "knife");
    EXPECT_EQ(row(20).bodyIdle, "idle_akimbo");
    EXPECT_EQ(row(25).muzzleEffect, "bigsmoke");
    EXPECT_EQ(row(25).gunHeight, 50);
    EXPECT_EQ(row(30).pellets, 5);
    EXPECT_EQ(row(35).armReload, "heavy");
    EXPECT_EQ(row(40).impactSound, "S_rocketExplode");
    EXPECT_EQ(row(40).splashFactor, 0.7f);
    EXPECT_TRUE(row(45).singleMagazine);
    EXPECT_EQ(row(45).armFire, "thrower");
    EXPECT_TRUE(row(50).singleMagazine);
    EXPECT_EQ(row(50).hitEffect, "laserhit");
    EXPECT_EQ(row(55).armIdle, "");
    EXPECT_EQ(row(55).casing, "pistol");
    EXPECT_FALSE(row(55).singleMagazine);
    for (int id = 0; id < 66; ++id) {
        const Stats_Guns& r = row(id);
        EXPECT_EQ(r.spareClips, 2);
        EXPECT_EQ(r.spread, 1.0f);
        EXPECT_EQ(r.spreadGrowth, 0.3f);
        EXPECT_EQ(r.ammoPerShot, 1.0f);
        EXPECT_EQ(r.burstLength, 3);
        // Price, fullDamage, fireDelay and rarity are still zero in the table. They are filled in
        // only when a gun's own copy is scaled, so reading them from a shared row gives nothing
        // useful.
        EXPECT_EQ(r.price, 0);
        EXPECT_EQ(r.fullDamage, 0);
        EXPECT_EQ(r.fireDelay, 0);
        EXPECT_EQ(r.rarity, 0);
    }
}

TEST_F(StatsGunsTest, TableRowsLeaveTheirRecordsUnapplied) {
    // The row's own field and the field in its record are separate values. Code that reads the
    // table directly sees a knife that uses ammunition, although its record says otherwise.
    EXPECT_FALSE(row(10).noAmmo);
    EXPECT_TRUE(row(10).pre.noAmmo != 0);
    EXPECT_EQ(row(2).detectionModifier, 0);
    EXPECT_EQ(row(2).pre.detectionModifier, -40);
    EXPECT_EQ(row(44).bonus.bulletKind, 5);
    EXPECT_EQ(row(44).bulletKind, 8);
}

TEST_F(StatsGunsTest, ImpactIsTheHighestDamageOfEachType) {
    // One entry for each of the types 0 to 10, taken from the unscaled row damage. Type 2 gives
    // 70, the damage of the Katana; type 11 has no entry.
    const std::vector<int> expected{55, 8, 70, 20, 35, 70, 60, 9, 120, 35, 60};
    EXPECT_EQ(Stats_Guns::impactAr, expected);
}

TEST_F(StatsGunsTest, LookupByNameIsExactAndFallsBackToRowZero) {
    EXPECT_EQ(Stats_Guns::getItemOb("Katana"), &row(13));
    EXPECT_EQ(Stats_Guns::getItemOb("bomb"), &row(65));
    // Case and trailing spaces count. "Microwave" fails as well, because it is the altName of
    // "Flak Cannon" and only the name is searched.
    for (const char* missing : {"mechlaser", "tac 45", "TAC 45 ", "", "Microwave"}) {
        EXPECT_EQ(Stats_Guns::getItemOb(missing), &row(0)) << missing;
    }
    const auto copy = Stats_Guns::clone("mechlaser");
    EXPECT_EQ(copy->name, "TAC 45");
    EXPECT_NE(copy.get(), &row(0));
}

TEST_F(StatsGunsTest, LookupByIndexIsBoundsChecked) {
    EXPECT_EQ(Stats_Guns::getItemAt(0), &row(0));
    EXPECT_EQ(Stats_Guns::getItemAt(47), &row(47));
    EXPECT_EQ(Stats_Guns::getItemAt(65), &row(65));
    // The extremes are included because a bounds check that first does arithmetic on the index
    // could overflow on them.
    for (const int bad : {-1, 66, 1000, INT_MIN, INT_MAX}) {
        EXPECT_EQ(Stats_Guns::getItemAt(bad), &row(0)) << bad;
    }
}

TEST_F(StatsGunsTest, LookupByTypeFallsBackToRowZero) {
    EXPECT_EQ(Stats_Guns::getTypeAr(3)->name, "Honey Badger");
    // Type 11 is answered even though typeAr ends at type 10. Its first row is 55.
    EXPECT_EQ(Stats_Guns::getTypeAr(11)->name, "Betsy");
    EXPECT_EQ(Stats_Guns::getTypeAr(12)->name, "TAC 45");
    EXPECT_EQ(Stats_Guns::getTypeAr(-1)->name, "TAC 45");
    EXPECT_EQ(Stats_Guns::getFocusFromType(0, 4)->name, "Desert Eagle");
    // A type has five places, 0 to 4. Place 5 must not run on into row 5, which belongs to type 1,
    // so the answer is row zero.
    EXPECT_EQ(Stats_Guns::getFocusFromType(0, 5)->name, "TAC 45");
    EXPECT_EQ(Stats_Guns::getFocusFromType(11, 10)->name, "bomb");
    EXPECT_EQ(Stats_Guns::getFocusFromType(9, -1)->name, "TAC 45");
}

TEST_F(StatsGunsTest, CloneIsAnIndependentCopyWithItsOwnRecords) {
    auto copy = Stats_Guns::cloneStats(row(13));
    EXPECT_EQ(copy->name, "Katana");
    EXPECT_EQ(copy->pre.reflectStrength, 4);
    EXPECT_EQ(copy->bonus.reflectStrength, 7);
    // Changes the copy's record and one of its own fields. Both must stay as they were in the
    // table, which shows that the records are copied too and not shared.
    copy->pre.legPose = "legup1";
    copy->damage = 1;
    EXPECT_EQ(row(13).pre.legPose, "body");
    EXPECT_EQ(row(13).damage, 70);
}

TEST_F(StatsGunsTest, DamageAtLevelScalesOnlyTheCopy) {
    EXPECT_FLOAT_EQ(Stats_Guns::getDamageAtLevel("fire", 1), 1.0f);
    EXPECT_FLOAT_EQ(Stats_Guns::getDamageAtLevel("fire", 30), 2.5f);
    // The factor depends on the level alone, so an unknown name still gets 2.5 at level 30.
    EXPECT_FLOAT_EQ(Stats_Guns::getDamageAtLevel("mechlaser", 30), 2.5f);
    EXPECT_EQ(row(59).damage, 6);

    // getStatsAtLevel scales the damage and nothing more: 80 x 2.5 = 200, while the price stays 0.
    // The knife's noAmmo below is also still off, since the pre record is not applied on this
    // path.
    const auto bomb = Stats_Guns::getStatsAtLevel("bomb", 30);
    EXPECT_FLOAT_EQ(bomb->damage, 200);
    EXPECT_EQ(bomb->price, 0);
    EXPECT_EQ(row(65).damage, 80);

    const auto knife = Stats_Guns::getStatsAtLevel("Knife", 30);
    EXPECT_FLOAT_EQ(knife->damage, 87.5f);
    EXPECT_FALSE(knife->noAmmo);
}

TEST_F(StatsGunsTest, OverrideRecordsSetButNeverClear) {
    // A copy of the row, so that applying records leaves the shared table alone.
    Stats_Guns target = row(0);
    TStructExtra record;
    // These three record fields have no effect on the row. The rest of the record is unset, and an
    // unset field must leave the target's value alone and not overwrite it with zero or an empty
    // text.
    record.startBp = true;
    record.rebound = 1;
    record.passThrough = 1;
    Stats_Guns::checkExtraPre(record, target);
    EXPECT_EQ(target.hitEffect, "bulletspark");
    EXPECT_EQ(target.damage, 12);
    EXPECT_TRUE(target.endlessReserve);
    EXPECT_FALSE(target.noAmmo);

    record.hitEffect = "flame";
    // Record numbers are floats, and whole-number row fields drop the fraction: 50.9 becomes 50,
    // 2.7 becomes 2, and 0.5 even becomes 0. Switches only ask whether the value differs from
    // zero, so 0.1 turns noAmmo on.
    record.range = 50.9f;
    record.pellets = 2.7f;
    record.reflectStrength = 0.5f;
    record.accuracy = 99.5f;
    record.noAmmo = 0.1f;
    record.locked = 1;
    // A negative number also counts as set.
    record.detectionModifier = -40;
    Stats_Guns::checkExtraPre(record, target);
    EXPECT_EQ(target.hitEffect, "flame");
    EXPECT_EQ(target.range, 50);
    EXPECT_EQ(target.pellets, 2);
    EXPECT_EQ(target.reflectStrength, 0);
    EXPECT_EQ(target.accuracy, 99.5f);
    EXPECT_TRUE(target.noAmmo);
    EXPECT_TRUE(target.locked);
    EXPECT_EQ(target.detectionModifier, -40);
}

// A value of the record field's type that no field of the "env" row holds.
std::string sampleFor(const std::string&) { return "set"; }
// The overload is picked by the record field's type. The fraction lets the check see whether the
// value arrived whole in a float field or was cut to 7 in an int field.
float sampleFor(float) { return 7.5f; }
int sampleFor(int) { return 7; }

// The sample as the row field of that type shows it.
void expectSample(const std::string& field, const char* name) { EXPECT_EQ(field, "set") << name; }
void expectSample(float field, const char* name) { EXPECT_EQ(field, 7.5f) << name; }
void expectSample(int field, const char* name) { EXPECT_EQ(field, 7) << name; }
void expectSample(bool field, const char* name) { EXPECT_TRUE(field) << name; }

TEST_F(StatsGunsTest, EveryOverrideFieldReachesItsRowField) {
    const Stats_Guns& env = row(57);
    ASSERT_EQ(env.name, "env");
// Fields marked Own stay in the record and have no row field to compare, so they expand to
// nothing.
#define CHECK_OVERRIDE_Own(name)
// Sets a single field in a fresh record, applies it to a fresh copy of the "env" row and checks
// the row field of the same name. Starting anew for each field keeps one override from hiding the
// failure of another.
#define CHECK_OVERRIDE_Row(name)                                                                                   \
    {                                                                                                              \
        TStructExtra record;                                                                                       \
        record.name = sampleFor(record.name);                                                                      \
        Stats_Guns target = env;                                                                                   \
        Stats_Guns::checkExtraPre(record, target);                                                                 \
        expectSample(target.name, #name);                                                                          \
    }
// The field list names a use for each entry, and pasting it onto the macro name selects the Own or
// the Row form. A field added to GUN_EXTRA_FIELDS is thus tested without any change here.
#define CHECK_OVERRIDE(type, name, use) CHECK_OVERRIDE_##use(name)
    GUN_EXTRA_FIELDS(CHECK_OVERRIDE)
#undef CHECK_OVERRIDE
#undef CHECK_OVERRIDE_Row
#undef CHECK_OVERRIDE_Own
}

TEST_F(StatsGunsTest, UpgradeChanceByStep) {
    // Only steps 0 to 4 have a chance. Any other step gives 0, so an upgrade there cannot succeed.
    const std::vector<std::pair<int, float>> cases{{-1, 0},    {0, 0.9f}, {1, 0.85f}, {2, 0.75f},
                                                   {3, 0.6f},  {4, 0.4f}, {5, 0},     {INT_MAX, 0}};
    for (const auto& [step, chance] : cases) EXPECT_EQ(Stats_Guns::getUpgradeChance(step), chance) << step;
}

TEST_F(StatsGunsTest, UpgradeCostUsesTheCopysPriceAndTheLevel) {
    GunInfo gun("TAC 45", 3, 0, true);
    gun.stats->price = 100;
    // Five times the price plus, for each level above the first, nine times the price over 29 in
    // whole numbers: 500 + (900 / 29 = 31) x 2 = 562.
    EXPECT_EQ(Stats_Guns::getUpgradeCost(gun), 562);

    const GunInfo fresh("TAC 45", 1, 0, true);
    // Level 1 adds no level part, so the cost is 5 x 70 = 350.
    EXPECT_EQ(Stats_Guns::getUpgradeCost(fresh), 350);

    const GunInfo top("TAC 45", 30, 0, true);
    // The inner division is done in whole numbers before the multiplication: 45000 / 29 gives
    // 1551, and the total is 25000 + 1551 x 29 = 69979, not 70000.
    EXPECT_EQ(Stats_Guns::getUpgradeCost(top), 5 * 5000 + (9 * 5000 / 29) * 29);

    const GunInfo unscaled("TAC 45", 3, 0, false);
    const GunInfo scaled("TAC 45", 3, 0, true);
    // A gun that has no copy yet must cost the same as one that has; the price cannot simply be
    // read from stats.
    EXPECT_EQ(Stats_Guns::getUpgradeCost(unscaled), Stats_Guns::getUpgradeCost(scaled));
}

// Owned copies against values worked out by hand from the scaling rules.
struct Scaled {
    const char* name;
    int level;
    int rarity;
    int price;
    float damage;
    float fullDamage;
    int clip;
    int range;
    float accuracy;
    float rate;
    float spread;
    float fireDelay;
    const char* altName;
};

TEST_F(StatsGunsTest, OwnedCopyScalesByLevelAndRarity) {
    // Rarities 1, 2, 4 and 5 multiply by 0.8, 0.9, 1.1 and 1.3; 0 and 3 leave the numbers alone.
    // For the TAC 45, level 30 gives 2.5 times the damage, 1.25 times the clip and 1.2 times
    // accuracy and rate. Spread is (100 - accuracy) / 10 and fireDelay is 21.2 - 2 x rate, both
    // after scaling. At level 30, rarity 5, accuracy would be 70 x 1.2 x 1.3 = 109.2 and stops at
    // 99, so spread is 0.1; rate 7.8 gives a delay of 5.6.
    const Scaled cases[] = {
        {"TAC 45", 1, 0, 70, 12, 12, 12, 66, 70, 5, 3, 11.2f, "TAC 45"},
        {"TAC 45", 1, 1, 56, 9.6f, 9.6f, 12, 52, 56, 4, 4.4f, 13.2f, "TAC 45"},
        {"TAC 45", 1, 2, 63, 10.8f, 10.8f, 12, 59, 63, 4.5f, 3.7f, 12.2f, "TAC 45"},
        {"TAC 45", 1, 3, 70, 12, 12, 12, 66, 70, 5, 3, 11.2f, "TAC 45"},
        {"TAC 45", 1, 4, 77, 13.2f, 13.2f, 12, 72, 77, 5.5f, 2.3f, 10.2f, "TAC 45"},
        {"TAC 45", 1, 5, 91, 15.6f, 15.6f, 12, 85, 91, 6.5f, 0.9f, 8.2f, "45 Tactical"},
        {"TAC 45", 30, 0, 5000, 30, 30, 15, 66, 84, 6, 1.6f, 9.2f, "TAC 45"},
        {"TAC 45", 30, 1, 4000, 24, 24, 15, 52, 67.2f, 4.8f, 3.28f, 11.6f, "TAC 45"},
        {"TAC 45", 30, 2, 4500, 27, 27, 15, 59, 75.6f, 5.4f, 2.44f, 10.4f, "TAC 45"},
        {"TAC 45", 30, 3, 5000, 30, 30, 15, 66, 84, 6, 1.6f, 9.2f, "TAC 45"},
        {"TAC 45", 30, 4, 5500, 33, 33, 15, 72, 92.4f, 6.6f, 0.76f, 8.0f, "TAC 45"},
        {"TAC 45", 30, 5, 6500, 39, 39, 15, 85, 99, 7.8f, 0.1f, 5.6f, "45 Tactical"},
        {"R870", 1, 0, 70, 11, 55, 8, 37, 50, 3, 5, 15.2f, "R870"},
        {"R870", 30, 5, 6500, 178.75f / 5, 178.75f, 10, 50 * 13 / 10, 78, 4.68f, 2.2f, 11.84f, "Defriender"},
        {"Honey Badger", 1, 5, 91, 16.9f / 3, 16.9f, 30, 85, 91, 10, 0.9f, 1.2f, "Crazy Badger"},
        {"Desert Eagle", 1, 5, 91, 32.5f, 32.5f, 7, 78, 78, 4.55f, 2.2f, 12.1f, "Jericho"},
        {"Flak Cannon", 1, 4, 77, 38.5f, 38.5f, 300, 22, 99, 10, 0.1f, 1.2f, "Microwave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(c.level) + " rarity " + std::to_string(c.rarity));
        const GunInfo gun(c.name, c.level, c.rarity, true);
        const Stats_Guns& s = *gun.stats;
        EXPECT_EQ(s.price, c.price);
        EXPECT_NEAR(s.damage, c.damage, 1e-4);
        // damage is what one projectile does, and fullDamage is the whole shot. The R870 fires 5
        // pellets, so its 55 is split into 11 each; for single shots the two are equal.
        EXPECT_NEAR(s.fullDamage, c.fullDamage, 1e-4);
        EXPECT_EQ(s.clipSize, c.clip);
        EXPECT_EQ(s.range, c.range);
        EXPECT_NEAR(s.accuracy, c.accuracy, 1e-4);
        EXPECT_NEAR(s.rateOfFire, c.rate, 1e-4);
        EXPECT_NEAR(s.spread, c.spread, 1e-4);
        EXPECT_NEAR(s.fireDelay, c.fireDelay, 1e-4);
        EXPECT_EQ(s.altName, c.altName);
        EXPECT_EQ(s.rarity, c.rarity);
    }
}

TEST_F(StatsGunsTest, RarityProductsAreTakenInDoublePrecision) {
    // Single-precision products land one step below these nearest floats.
    EXPECT_EQ(GunInfo("TAC 45", 1, 2, true).stats->damage, 10.8f);
    EXPECT_EQ(GunInfo("TAC 45", 1, 5, true).stats->damage, 15.6f);
    // Confirms that the single-precision products really miss the expected values, so the exact
    // comparisons above would catch a change to float arithmetic.
    EXPECT_NE(12 * 0.9f, 10.8f);
    EXPECT_NE(12 * 1.3f, 15.6f);
}

TEST_F(StatsGunsTest, RarityThreeChangesNoNumber) {
    for (int id = 0; id < 66; ++id) {
        const std::string& name = row(id).name;
        const GunInfo plain(name, 17, 0, true);
        const GunInfo three(name, 17, 3, true);
        EXPECT_EQ(plain.stats->price, three.stats->price) << name;
        EXPECT_EQ(plain.stats->damage, three.stats->damage) << name;
        EXPECT_EQ(plain.stats->range, three.stats->range) << name;
        EXPECT_EQ(plain.stats->accuracy, three.stats->accuracy) << name;
        EXPECT_EQ(plain.stats->rateOfFire, three.stats->rateOfFire) << name;
        EXPECT_EQ(plain.stats->clipSize, three.stats->clipSize) << name;
    }
}

TEST_F(StatsGunsTest, RarityFiveAppliesTheBonusRecord) {
    const GunInfo m202("M202", 1, 5, true);
    // The bonus record replaces the bullet kind 8 with 5, but only at rarity 5; the rarity 4 copy
    // below keeps the row's value.
    EXPECT_EQ(m202.stats->bulletKind, 5);
    const GunInfo m202Four("M202", 1, 4, true);
    EXPECT_EQ(m202Four.stats->bulletKind, 8);

    const GunInfo panzerFive("Panzer", 1, 5, true);
    const GunInfo panzerFour("Panzer", 1, 4, true);
    // The damage differs by the two rarity factors alone, 1.3 against 1.1, so the bonus adds no
    // damage of its own. Clip and spare clips match for the same reason.
    EXPECT_NEAR(panzerFive.stats->damage / panzerFour.stats->damage, 1.3 / 1.1, 1e-5);
    EXPECT_EQ(panzerFive.stats->clipSize, panzerFour.stats->clipSize);
    EXPECT_EQ(panzerFive.stats->spareClips, panzerFour.stats->spareClips);
    EXPECT_EQ(panzerFive.stats->altName, "Tank Buster");
    EXPECT_EQ(panzerFour.stats->altName, "Panzer");
}

TEST_F(StatsGunsTest, PreRecordAppliesToEveryCopy) {
    // At rarity 0 no bonus record takes part, so whatever differs from the table row here comes
    // from the pre record.
    const GunInfo knife("Knife", 1, 0, true);
    EXPECT_TRUE(knife.stats->noAmmo);
    EXPECT_TRUE(knife.stats->melee);
    EXPECT_TRUE(knife.stats->alternateHands);
    EXPECT_TRUE(knife.stats->noHeadshot);
    const GunInfo smawg("SMAWG", 1, 0, true);
    EXPECT_EQ(smawg.stats->spareClips, 10);
    EXPECT_TRUE(smawg.stats->explosive);
    const GunInfo flame("Flame Thrower", 1, 0, true);
    // Replaces the 1.0 that each table row starts with.
    EXPECT_EQ(flame.stats->ammoPerShot, 0.7f);
    EXPECT_EQ(flame.stats->soundRepeatDelay, 9);
    EXPECT_EQ(flame.stats->hitEffect, "flame");
}

TEST_F(StatsGunsTest, RandomRowOfATypeIsDeterministicUnderTheSeed) {
    auto drawTen = [](int type) {
        std::vector<std::string> names;
        for (int i = 0; i < 10; ++i) names.push_back(Stats_Guns::getRandomFromType(type)->name);
        return names;
    };
    srand48(42);
    const auto first = drawTen(3);
    srand48(42);
    EXPECT_EQ(drawTen(3), first);
    for (const auto& name : first) EXPECT_EQ(Stats_Guns::getItemOb(name)->type, 3) << name;

    srand48(7);
    std::set<std::string> specials;
    for (int i = 0; i < 200; ++i) specials.insert(Stats_Guns::getRandomFromType(11)->name);
    // Type 11 has eleven rows and not five. The draw has to cover the whole range, or the later
    // special rows would never appear.
    EXPECT_EQ(specials.size(), 11u);
    EXPECT_EQ(Stats_Guns::getRandomFromType(12)->name, "TAC 45");
}

TEST_F(StatsGunsTest, RandomRowDrawsOnceThroughTheGenerator) {
    srand48(5);
    const float r = Math2::random0_1();
    const long next = lrand48();
    srand48(5);
    // Type 6 starts at row 30, and a draw r in [0, 1) times 5 gives a place from 0 to 4.
    EXPECT_EQ(Stats_Guns::getRandomFromType(6), &row(30 + static_cast<int>(r * 5)));
    // The generator must stand exactly one draw further on. An extra or missing draw would shift
    // every seeded result that follows.
    EXPECT_EQ(lrand48(), next);
}

TEST_F(StatsGunsTest, RandomBuiltGunOfAnyType) {
    const std::vector<int> built{0, 15, 40};
    srand48(11);
    std::vector<std::string> drawn;
    for (int i = 0; i < 30; ++i) drawn.push_back(Stats_Guns::getRandomGunId(-1, built));
    srand48(11);
    for (const auto& name : drawn) {
        // With the same seed the picks have to repeat in the same order. The type -1 means any
        // type, and the ids in the list are row numbers.
        EXPECT_EQ(Stats_Guns::getRandomGunId(-1, built), name);
        EXPECT_TRUE(name == "TAC 45" || name == "Honey Badger" || name == "SMAWG") << name;
    }
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u);
}

TEST_F(StatsGunsTest, RandomBuiltGunOfATypeOnlyPicksBuiltRows) {
    const std::vector<int> built{0, 16, 18, 40};
    srand48(3);
    std::set<std::string> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(Stats_Guns::getRandomGunId(3, built));
    // Ids 0 and 40 are built but belong to types 0 and 8, so only 16 and 18, which lie in the rows
    // 15 to 19 of type 3, may be drawn.
    EXPECT_EQ(drawn, (std::set<std::string>{"XM8A1", "FAL OSW"}));
}

TEST_F(StatsGunsTest, RandomBuiltGunWithoutABuiltRowHasAFallback) {
    const std::vector<int> onlyPistol{0};
    srand48(9);
    const long next = lrand48();
    srand48(9);
    // Nothing of type 3 is built, so its first row is given although the player has not built it.
    // With any type or an unknown type the fallback is row zero.
    EXPECT_EQ(Stats_Guns::getRandomGunId(3, onlyPistol), "Honey Badger");
    EXPECT_EQ(Stats_Guns::getRandomGunId(-1, {}), "TAC 45");
    EXPECT_EQ(Stats_Guns::getRandomGunId(12, onlyPistol), "TAC 45");
    EXPECT_EQ(Stats_Guns::getRandomGunId(-2, onlyPistol), "TAC 45");
    // This is still the first number after the seed, so none of the fallbacks above used a draw.
    EXPECT_EQ(lrand48(), next);

    const std::vector<int> badIds{999, -5};
    srand48(9);
    // Ids outside the table are passed over, and a list of nothing else behaves like an empty one.
    EXPECT_EQ(Stats_Guns::getRandomGunId(-1, badIds), "TAC 45");
    EXPECT_EQ(Stats_Guns::getRandomGunId(0, badIds), "TAC 45");
}

// The draws the cases below rest on: the attempt, then either the two
// order draws of a success or the 0.3 chance and the two order draws of a
// failure.
TEST_F(StatsGunsTest, SeededDrawsOfTheModificationCases) {
    struct Seed {
        long seed;
        std::vector<float> draws;
    };
    // For seed 1 the attempt is 0.0416, and the next two draws settle the order of 3 and 4 and of
    // 1 and 5. Seed 2 fails at 0.9124, so its second draw, 0.1591, is the one held against 0.3. If
    // the generator gave other numbers, this test would fail along with the cases below and show
    // the cause.
    const Seed seeds[] = {
        {1, {0.0416f, 0.4545f, 0.8348f}},          {2, {0.9124f, 0.1591f, 0.5733f, 0.8015f}},
        {3, {0.7832f, 0.8637f, 0.3117f}},          {4, {0.6540f, 0.5683f, 0.0502f}},
        {5, {0.5248f, 0.2729f, 0.7886f, 0.1981f}}, {17, {0.9745f, 0.7279f}},
    };
    for (const Seed& s : seeds) {
        srand48(s.seed);
        for (const float draw : s.draws) EXPECT_NEAR(Math2::random0_1(), draw, 1e-4) << s.seed;
    }
}

TEST_F(StatsGunsTest, ModificationOrderFollowsTheSeededDraws) {
    struct Case {
        const char* what;
        long seed;
        int step;
        int bitsBefore; // bit k-1 is modification k
        int result;
        int bitsAfter;
    };
    // Success sets the first free bit in the order 3 and 4, then 2, then 1 and 5. An order draw
    // below 0.6 puts 4 before 3, or 5 before 1. Failure first needs a draw below 0.3 to take
    // anything, and then starts with 1 and 5: below 0.6 tries 1 first, otherwise 5. Seed 1 on
    // 01100 succeeds, finds 3 and 4 set and adds 2, giving 01110.
    const Case cases[] = {
        {"success; 4 before 3 (0.4545 < 0.6)", 1, 0, 0b00000, 1, 0b01000},
        {"success; 3 before 4 (0.8637)", 3, 0, 0b00000, 1, 0b00100},
        {"success; 2 after 3 and 4", 1, 0, 0b01100, 1, 0b01110},
        {"success; 1 before 5 (0.8348)", 1, 0, 0b01110, 1, 0b01111},
        {"success; 5 before 1 (0.0502 < 0.6)", 4, 0, 0b01110, 1, 0b11110},
        {"failure (0.9124 >= 0.9); 1 taken first (0.5733 < 0.6)", 2, 0, 0b11111, 0, 0b11110},
        {"failure; 4 taken before 3 (0.8015)", 2, 0, 0b01100, 0, 0b00100},
        {"failure at step 4 (0.5248 >= 0.4); 5 taken first (0.7886)", 5, 4, 0b11111, 0, 0b01111},
        {"failure at step 3 (0.6540 >= 0.6); nothing taken (0.5683 >= 0.3)", 4, 3, 0b11111, 0, 0b11111},
        {"failure; nothing taken (0.7279 >= 0.3)", 17, 0, 0b10101, 0, 0b10101},
    };
    for (const Case& c : cases) {
        GunInfo gun("AK12", 5, 0, true);
        gun.modBits = c.bitsBefore;
        gun.upgradeStep = c.step;
        const Stats_Guns* before = gun.stats.get();
        // Seeded after the gun is built, because the constructor itself draws five times for the
        // modification bits.
        srand48(c.seed);
        EXPECT_EQ(Stats_Guns::upgradeGun(gun), c.result) << c.what;
        EXPECT_EQ(gun.modBits, c.bitsAfter) << c.what;
        // A new copy is made exactly when the bits changed; a failure that takes nothing keeps the
        // old one.
        EXPECT_EQ(gun.stats.get() != before, c.bitsAfter != c.bitsBefore) << c.what << ": stats recomputed on a change";
        // upgradeGun reads the step for its chance but never advances it. That is left to the
        // caller.
        EXPECT_EQ(gun.upgradeStep, c.step) << c.what;
    }
}

TEST_F(StatsGunsTest, UpgradeWithEveryModSetChangesNothing) {
    GunInfo gun("AK12", 5, 0, true);
    gun.modBits = 0x1f;
    const Stats_Guns* before = gun.stats.get();
    srand48(1);
    // Makes sure that this seed is a success at step 0, whose chance is 0.9. The draw uses up a
    // number, so the seed is set again before the real call.
    ASSERT_LT(Math2::random0_1(), 0.9f);
    srand48(1);
    // The result reports the successful attempt, not a change: it is 1 even though no bit was free
    // to set and the stats copy is kept.
    EXPECT_EQ(Stats_Guns::upgradeGun(gun), 1);
    EXPECT_EQ(gun.modBits, 0x1f);
    EXPECT_EQ(gun.stats.get(), before);
    EXPECT_EQ(gun.upgradeStep, 0);
}

} // namespace
