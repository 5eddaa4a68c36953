/*
 * Checks the table that Stats_Perks::Init builds against values typed in by hand. Init fills
 * itemAr, which holds the rows in table order, and the category lists, which hold plain pointers
 * to rows. The tests then read the rows through the lists and through lookups by key or position,
 * where a bad key or position leads to the "none" row. The table is static state shared by the
 * whole suite, so it is built once up front, and the test that calls Init again relies on getting
 * the same table back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "content/Stats_Perks.h"

namespace {

class StatsPerksTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, not before each one. Tests that
    // begin with itemAr.front() rely on the table being filled by then.
    static void SetUpTestSuite() { Stats_Perks::Init(); }

    // Collects the keys in list order, so a whole list can be compared in one assertion and a
    // failure prints readable keys instead of pointers.
    static std::vector<std::string> keysOf(const Stats_Perks::List& list) {
        std::vector<std::string> keys;
        for (const Stats_Perks* row : list) keys.push_back(row->key);
        return keys;
    }
};

// One expected row. Its position in kPrintedPrices is also the index expected of it, so adding or
// removing an entry shifts the expected index of the entries behind it.
struct PrintedPrice {
    const char* key;
    int price;
};

// Every row in table order with its price.
// clang-format off
const PrintedPrice kPrintedPrices[] = {
    {"none", 37},
    {"gold1", 807},
    {"exp1", 679},
    {"theif", 37},
    {"spawn1", 166},
    {"pickup1", 37},
    {"streak1", 37},
    {"streak2", 294},
    {"detect1", 53},
    {"tag", 37},
    {"length1", 37},
    {"tired1", 37},
    {"regen1", 198},
    {"regen2", 37},
    {"burn1", 134},
    {"explo1", 134},
    {"head1", 134},
    {"self1", 37},
    {"damage1", 262},
    {"adren", 326},
    {"luck1", 37},
    {"will", 37},
    {"status1", 37},
    {"aim1", 230},
    {"aim2", 37},
    {"aim3", 198},
    {"focus", 37},
    {"killsteal", 454},
    {"rage", 37},
    {"sacrifice", 37},
    {"reload", 390},
    {"aim0", 37},
    {"butter", 37},
    {"regen0", 37},
    {"spawn0", 37},
    {"exp0", 37},
    {"gold0", 37},
    {"burn0", 37},
    {"explo0", 37},
    {"head0", 37},
    {"self0", 37},
    {"damage0", 37},
    {"pickup0", 37},
    {"streak0", 37},
    {"luck0", 37},
    {"detect0", 37},
    {"length0", 37},
    {"status0", 37},
    {"tired0", 37},
    {"turret1", 37},
    {"turret2", 37},
    {"coating", 37},
    {"energy", 37},
    {"proof", 37},
    {"boots", 37},
    {"gunplay", 37},
    {"inspire", 37},
    {"magnet", 37},
    {"assist", 37},
    {"deflect", 37},
    {"bomb", 37},
    {"aura", 37},
    {"love", 37},
    {"stealth", 37},
    {"dodge", 37},
    {"dmg1", 422},
    {"radius", 294},
    {"dmg2", 486},
    {"rof1", 551},
    {"acc1", 262},
    {"ammo1", 326},
    {"ammo2", 390},
    {"ammo3", 454},
    {"range", 583},
    {"auto", 230},
    {"burst", 198},
    {"headdmg", 358},
    {"critdmg", 294},
    {"bfire", 615},
    {"bice", 518},
    {"bacid", 551},
    {"bzap", 583},
    {"rockettur", 37},
    {"dualtur", 37},
    {"firebeam", 37},
    {"icebeam", 37},
    {"akimbo", 37},
    {"betsy", 37},
    {"critboost", 37},
    {"rofboost", 37},
    {"aimbot", 37},
    {"wallhack", 37},
    {"mirror", 37},
    {"element", 37},
    {"armor", 37},
    {"heal", 37},
    {"shuriken", 37},
    {"smoke", 37},
    {"lock0", 37},
    {"lock1", 37},
    {"lock2", 37},
    {"stealth_", 37},
    {"streak_", 37},
    {"streak__", 37},
    {"coating_", 37},
    {"goldbar", 198},
    {"poop", 41},
    {"et", 53},
    {"superman", 102},
};
// clang-format on

TEST_F(StatsPerksTest, RowsKeepTheirTableOrderAndPrintedPrices) {
    // An ASSERT, because the loop below indexes itemAr by the length of the expected table and
    // would run past the end of a shorter one.
    ASSERT_EQ(Stats_Perks::itemAr.size(), std::size(kPrintedPrices));
    // The counter is an int so that it compares with the signed row.index without a sign mismatch;
    // only the subscript needs the cast.
    for (int index = 0; index < static_cast<int>(std::size(kPrintedPrices)); ++index) {
        const Stats_Perks& row = *Stats_Perks::itemAr[static_cast<std::size_t>(index)];
        const PrintedPrice& printed = kPrintedPrices[index];
        EXPECT_EQ(row.key, printed.key) << "row " << index;
        EXPECT_EQ(row.keyCopy, row.key);
        EXPECT_EQ(row.index, index);
        EXPECT_EQ(row.price, printed.price) << row.key;
    }
}

// The counts hang together: the tiers' 11 + 11 + 8 rows make the 30 of perkAr, and 30 + 18 + 16 +
// 17 + 16 + 7 + 3 = 107 for perks, flaws, traits, attachments, streaks, locked and poop rows, two
// short of the 109 in the table. The 15 of armorAr stay out of that sum, because rows such as
// gold1 are counted among the perks already. A new row changes the total and its list's count
// together.
TEST_F(StatsPerksTest, CategoryListsHaveTheirSizes) {
    EXPECT_EQ(Stats_Perks::itemAr.size(), 109u);
    EXPECT_EQ(Stats_Perks::perkAr.size(), 30u);
    EXPECT_EQ(Stats_Perks::perk0Ar.size(), 11u);
    EXPECT_EQ(Stats_Perks::perk1Ar.size(), 11u);
    EXPECT_EQ(Stats_Perks::perk2Ar.size(), 8u);
    EXPECT_EQ(Stats_Perks::flawAr.size(), 18u);
    EXPECT_EQ(Stats_Perks::traitAr.size(), 16u);
    EXPECT_EQ(Stats_Perks::weapAr.size(), 17u);
    EXPECT_EQ(Stats_Perks::perks[0].size(), 17u);
    EXPECT_EQ(Stats_Perks::streakAr.size(), 16u);
    EXPECT_EQ(Stats_Perks::lockedAr.size(), 7u);
    EXPECT_EQ(Stats_Perks::poopAr.size(), 3u);
    EXPECT_EQ(Stats_Perks::armorAr.size(), 15u);
    EXPECT_EQ(Stats_Perks::perks[1].size(), 15u);
}

TEST_F(StatsPerksTest, InitAgainRebuildsTheSameTable) {
    // The suite setup has run Init before, so this is a repeat. If Init appended without emptying
    // its lists, itemAr would hold 218 rows and perkAr 60.
    Stats_Perks::Init();
    EXPECT_EQ(Stats_Perks::itemAr.size(), 109u);
    EXPECT_EQ(Stats_Perks::perkAr.size(), 30u);
    EXPECT_EQ(Stats_Perks::perks[1].size(), 15u);
    EXPECT_EQ(Stats_Perks::getItemOb("regen1")->categoryIndex, 11);
}

// The order matters as much as the membership, because getPerkItem takes a list number and a
// position: (0, 16) means "bzap" and (1, 14) means "reload". A row inserted in the middle would
// change the id of those behind it.
TEST_F(StatsPerksTest, InventoryIdsArePositionsInTheTwoItemLists) {
    const std::vector<std::string> attachments{"dmg1",  "radius", "dmg2",    "rof1",    "acc1",  "ammo1",
                                               "ammo2", "ammo3",  "range",   "auto",    "burst", "headdmg",
                                               "critdmg", "bfire", "bice",   "bacid",   "bzap"};
    const std::vector<std::string> equipment{"gold1", "exp1",    "spawn1", "streak2", "detect1",
                                             "regen2", "burn1",  "explo1", "head1",   "damage1",
                                             "adren",  "aim1",   "aim3",   "killsteal", "reload"};
    EXPECT_EQ(keysOf(Stats_Perks::perks[0]), attachments);
    EXPECT_EQ(keysOf(Stats_Perks::weapAr), attachments);
    EXPECT_EQ(keysOf(Stats_Perks::perks[1]), equipment);
    EXPECT_EQ(keysOf(Stats_Perks::armorAr), equipment);
    // A row can be both a perk and a piece of equipment, so it needs two positions: aim1 is 22 in
    // perkAr by categoryIndex, but 11 in this list by equipmentIndex.
    for (int position = 0; position < 15; ++position) {
        EXPECT_EQ(Stats_Perks::perks[1][static_cast<std::size_t>(position)]->equipmentIndex, position);
    }
    // For attachments categoryIndex itself is the position, so no second index is involved.
    for (int position = 0; position < 17; ++position) {
        EXPECT_EQ(Stats_Perks::perks[0][static_cast<std::size_t>(position)]->categoryIndex, position);
    }
}

// For perks, categoryIndex counts through the joint perkAr and does not restart with each tier:
// regen1 follows the 11 rows of the first tier and gets 11, and aim1 follows 11 + 11 rows and gets
// 22. Other categories count from 0 again, as aim0 and turret1 show, so the index identifies a row
// only together with its list.
TEST_F(StatsPerksTest, TierListsHoldTheirRowsAndIndexIntoTheJointList) {
    EXPECT_EQ(Stats_Perks::perk0Ar.front()->key, "gold1");
    EXPECT_EQ(Stats_Perks::perk1Ar.front()->key, "regen1");
    EXPECT_EQ(Stats_Perks::perk2Ar.back()->key, "reload");
    EXPECT_EQ(Stats_Perks::getItemOb("regen1")->categoryIndex, 11);
    EXPECT_EQ(Stats_Perks::getItemOb("aim1")->categoryIndex, 22);
    EXPECT_EQ(Stats_Perks::getItemOb("aim0")->categoryIndex, 0);
    EXPECT_EQ(Stats_Perks::getItemOb("turret1")->categoryIndex, 0);
    EXPECT_EQ(Stats_Perks::getItemOb("smoke")->categoryIndex, 15);
    EXPECT_EQ(Stats_Perks::getItemOb("none")->categoryIndex, -1);
    for (std::size_t position = 0; position < Stats_Perks::perkAr.size(); ++position) {
        EXPECT_EQ(Stats_Perks::perkAr[position]->categoryIndex, static_cast<int>(position));
    }
}

// Keys match exactly and with case, so neither "lucky" nor "Luck1" finds luck1. A miss gives the
// first row rather than a null pointer, and that row's zero value and empty texts let a caller use
// it as if no perk were there.
TEST_F(StatsPerksTest, LookupByKeyFallsBackToTheNoneRow) {
    const Stats_Perks* none = Stats_Perks::itemAr.front().get();
    EXPECT_EQ(none->key, "none");
    EXPECT_FLOAT_EQ(Stats_Perks::getItemOb("luck1")->value, 0.05f);
    EXPECT_EQ(Stats_Perks::getItemOb("lucky"), none);
    EXPECT_EQ(Stats_Perks::getItemOb(""), none);
    EXPECT_EQ(Stats_Perks::getItemOb("Luck1"), none);
    EXPECT_FLOAT_EQ(none->value, 0);
    EXPECT_EQ(none->name, "");
    EXPECT_EQ(none->description, "");
}

// Table positions run from 0 to 108, so 109 and -1 are the nearest bad ones on either side.
// getPerkItem has to check both arguments: list 0 ends at 16 and list 1 at 14, and a list number
// other than those two falls back as well.
TEST_F(StatsPerksTest, BadPositionsFallBackToTheNoneRow) {
    const Stats_Perks* none = Stats_Perks::getItemOb("none");
    EXPECT_EQ(Stats_Perks::getItemAt(108)->key, "superman");
    EXPECT_EQ(Stats_Perks::getItemAt(109), none);
    EXPECT_EQ(Stats_Perks::getItemAt(-1), none);
    EXPECT_EQ(Stats_Perks::getPerkItem(0, 16)->key, "bzap");
    EXPECT_EQ(Stats_Perks::getPerkItem(1, 14)->key, "reload");
    EXPECT_EQ(Stats_Perks::getPerkItem(0, 17), none);
    EXPECT_EQ(Stats_Perks::getPerkItem(1, -1), none);
    EXPECT_EQ(Stats_Perks::getPerkItem(2, 0), none);
    EXPECT_EQ(Stats_Perks::getPerkItem(-1, 0), none);
    EXPECT_EQ(Stats_Perks::getListItem(Stats_Perks::perk2Ar, 7)->key, "reload");
    EXPECT_EQ(Stats_Perks::getListItem(Stats_Perks::perk2Ar, 8), none);
}

// The answer 12 does not prove that a key exists: the perk gold1 gets it, but so do goldbar and a
// key that is not in the table.
TEST_F(StatsPerksTest, ItemKindOfAKey) {
    EXPECT_EQ(Stats_Perks::getGunType("dmg1"), 11);
    EXPECT_EQ(Stats_Perks::getGunType("poop"), 13);
    EXPECT_EQ(Stats_Perks::getGunType("gold1"), 12);
    EXPECT_EQ(Stats_Perks::getGunType("goldbar"), 12);
    EXPECT_EQ(Stats_Perks::getGunType("no such key"), 12);
}

TEST_F(StatsPerksTest, GoldBarIsInNoCategoryList) {
    const Stats_Perks* bar = Stats_Perks::getItemOb("goldbar");
    EXPECT_EQ(bar->index, 105);
    EXPECT_EQ(bar->type, Stats_Perks::typeGoldBar);
    for (const Stats_Perks::List* list :
         {&Stats_Perks::perkAr, &Stats_Perks::flawAr, &Stats_Perks::traitAr, &Stats_Perks::weapAr,
          &Stats_Perks::streakAr, &Stats_Perks::lockedAr, &Stats_Perks::poopAr, &Stats_Perks::armorAr}) {
        // Counting by address works because the lists point at the same row objects that getItemOb
        // returns.
        EXPECT_EQ(std::count(list->begin(), list->end(), bar), 0);
    }
}

TEST_F(StatsPerksTest, ValuesAndTextsAsTyped) {
    struct Expected {
        const char* key;
        float value;
        int type;
    };
    // The value alone does not tell rows apart: luck0 and luck1 both carry 0.05 and differ only in
    // type, 3 against 1. The "none" row is the one with type -1.
    const Expected expected[] = {
        {"status0", -0.15f, 3}, {"coating", -0.15f, 4}, {"spawn1", -2, 0},   {"coating_", -1, 7},
        {"luck0", 0.05f, 3},    {"luck1", 0.05f, 1},    {"lock0", 5, 7},     {"lock1", 10, 7},
        {"lock2", 15, 7},       {"poop", 1, 9},         {"regen2", 4, 1},    {"none", 0, -1},
    };
    for (const Expected& e : expected) {
        const Stats_Perks* row = Stats_Perks::getItemOb(e.key);
        // Checked first because a missing key would quietly give the "none" row, and the
        // mismatches below would then describe the wrong row.
        EXPECT_EQ(row->key, e.key);
        EXPECT_FLOAT_EQ(row->value, e.value) << e.key;
        EXPECT_EQ(row->type, e.type) << e.key;
    }
    // The three locks share one name, so only the key or the value (5, 10 and 15) tells them
    // apart.
    for (const char* lock : {"lock0", "lock1", "lock2"}) EXPECT_EQ(Stats_Perks::getItemOb(lock)->name, "- ? -");
    EXPECT_EQ(Stats_Perks::getItemOb("betsy")->name, "\"Betsy\"");
    EXPECT_EQ(Stats_Perks::getItemOb("betsy")->description, "Pull out \"Betsy\" until it runs out of ammo.");
    EXPECT_EQ(Stats_Perks::getItemOb("mirror")->name, "\"I'm the Juggernaut\"");
    EXPECT_EQ(Stats_Perks::getItemOb("rockettur")->description, "Doploy a powerful sentry with homing rockets.");
    EXPECT_EQ(Stats_Perks::getItemOb("gold1")->pairedKey, "gold0");
    EXPECT_EQ(Stats_Perks::getItemOb("reload")->pairedKey, "butter");
    EXPECT_EQ(Stats_Perks::getItemOb("gold1")->equipmentName, "Credit Card");
    EXPECT_EQ(Stats_Perks::getItemOb("theif")->equipmentName, "");
    EXPECT_FLOAT_EQ(Stats_Perks::getItemOb("detect1")->level, 0.5f);
}

// The pairing is stored on one side only: gold1 names gold0, but a row in flawAr carries no key
// that leads back.
TEST_F(StatsPerksTest, EveryFlawHasAnEmptyPairedKey) {
    for (const Stats_Perks* flaw : Stats_Perks::flawAr) EXPECT_EQ(flaw->pairedKey, "") << flaw->key;
}

} // namespace
