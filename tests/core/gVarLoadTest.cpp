/*
 * Loads two prepared settings files, a mid-game save and a corrupt one, through gVar::Init and
 * checks the static state that comes out: numbers, lists, rebuilt hero records and store rows.
 * Each test puts the settings in place first, with useSavedGame and sometimes a few overwritten
 * keys, and calls Init after that, because Init reads the settings once and may write repaired
 * values back. The lists refer to each other by slot number, so one bad list can empty places in
 * others, and many checks follow such a chain. gVar and SD are static, so tests that load several
 * times in a loop call resetState between passes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

using testsupport::PlayerStateFixture;

// Expected contents of one gun; level and rarity come in this order in every braced list below.
struct GunExpectation {
    std::string name;
    int level;
    int rarity;
};

// The fatal check stops a null gun from being dereferenced. It leaves only this helper, not the
// calling test, so the caller goes on to its next check.
void expectGun(const std::unique_ptr<GunInfo>& gun, const GunExpectation& expected) {
    ASSERT_TRUE(gun) << expected.name;
    EXPECT_EQ(gun->name, expected.name);
    EXPECT_EQ(gun->level, expected.level);
    EXPECT_EQ(gun->rarity, expected.rarity);
}

// Compares the skill tiers of a hero record. A tier names a skill only on the side that is active;
// a locked or inactive skill shows as an empty string.
void expectTiers(const UnitInfo& hero, const std::vector<std::pair<std::string, std::string>>& tiers) {
    // The size must match before the loop, which indexes both vectors with the same i.
    ASSERT_EQ(hero.perkTiers.size(), tiers.size());
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        EXPECT_EQ(hero.perkTiers[i].first, tiers[i].first) << i;
        EXPECT_EQ(hero.perkTiers[i].second, tiers[i].second) << i;
        // A load leaves the choice at none even in a tier with an active skill, unlike
        // unlockSkill, which sets it.
        EXPECT_EQ(hero.perkTiers[i].choice, CPerks::choiceNone) << i;
    }
}

// List 0 of the perk table holds attachments and list 1 equipment. The position is a row of that
// table, not an inventory slot.
std::string attachmentAt(int position) {
    return Stats_Perks::perks[0][static_cast<std::size_t>(position)]->key;
}

std::string equipmentAt(int position) {
    return Stats_Perks::perks[1][static_cast<std::size_t>(position)]->key;
}

// Adds nothing to the fixture; it gives these tests their own suite name.
class gVarLoadTest : public PlayerStateFixture {};

// ---- a saved game ----

TEST_F(gVarLoadTest, ASavedGameLoadsIntoItsState) {
    useSavedGame("midgame.xml");
    gVar::Init();

    EXPECT_FALSE(gVar::is_first_login);
    EXPECT_EQ(gVar::gold, 12345);
    EXPECT_EQ(gVar::money, 77);
    EXPECT_EQ(gVar::deposit, 250);
    EXPECT_EQ(gVar::military, 5);
    EXPECT_EQ(gVar::boxBullet, 4);
    EXPECT_EQ(gVar::user_id, 81234);
    EXPECT_EQ(gVar::district, 3);
    EXPECT_EQ(gVar::update_gift_125, 1);
    EXPECT_EQ(gVar::shootMode, 1);
    EXPECT_EQ(gVar::buyValueGift, 1);
    EXPECT_EQ(gVar::reward_box_money, 2);
    EXPECT_EQ(gVar::currNewguy, 3);
    EXPECT_EQ(gVar::game_conf, (gVar::Row<int, 5>{1, 0, 1, 1, 0}));
    EXPECT_EQ(gVar::guide_story[3], 2);
    // 0 is an owned hero, -1 a locked one and 1 a hero on trial, so heroes 0, 2, 5 and 7 are
    // available in this save.
    EXPECT_EQ(gVar::hero_unlock, (gVar::HeroInts{0, -1, 0, -1, -1, 0, -1, 1, -1, -1, -1, -1}));
    EXPECT_EQ(gVar::hero_level[5], 20);
    EXPECT_EQ(gVar::hero_exp[0], 1500);
    EXPECT_EQ(gVar::hero_status[5], 120);
    // The counters are streaks, kills, money spent and gold spent, in this order.
    EXPECT_EQ(gVar::achieveData, (gVar::Row<int, 4>{4, 51, 90, 6200}));
    // The six skills form three pairs, one for each tier: -1 is locked, 0 unlocked but inactive, 1
    // active. Here the second skills of the first and third pairs are active.
    EXPECT_EQ(gVar::hero_skill[5], (gVar::Row<int, 6>{0, 1, -1, -1, -1, 1}));
    // The places are primary, secondary, attachment and equipment. Each holds an inventory slot,
    // or -1 for nothing: gun slot 4, no second gun, and slot 1 in both perk lists.
    EXPECT_EQ(gVar::hero_wp[5], (gVar::Row<int, 4>{4, -1, 1, 1}));
    EXPECT_EQ(gVar::guns_id[9], 50);
    EXPECT_EQ(gVar::guns_lvl[8], -1);
    EXPECT_EQ(gVar::perks[1][1], 3);
    EXPECT_EQ(gVar::bpBuilt_num, 5);
    // builtBlueprints covers only the built entries, five here as bpBuilt_num says, and not the
    // unused rest of the array.
    EXPECT_EQ(std::vector<int>(gVar::builtBlueprints().begin(), gVar::builtBlueprints().end()),
              (std::vector<int>{0, 1, 19, 27, 40}));
    EXPECT_EQ(gVar::getStageSize(), 5);
    EXPECT_EQ(gVar::stages[0], 3);
    // A line-up stores hero number plus one, with 0 for a free place and a negative sign for the
    // leader. This one is led by hero 5, followed by heroes 0 and 2.
    EXPECT_EQ(gVar::array_list[1], (gVar::Row<int, 5>{-6, 1, 3, 0, 0}));
    EXPECT_EQ(gVar::array_list[60], (gVar::Row<int, 5>{-3, 1, 6, 8, 0}));
    EXPECT_EQ(gVar::newGuyStep[3], 1);
}

TEST_F(gVarLoadTest, ASavedGameRebuildsItsHeroes) {
    useSavedGame("midgame.xml");
    gVar::Init();

    // A hero that is locked in hero_unlock gets no record from the load, so the pointer stays
    // null.
    for (const int locked : {1, 3, 4, 6, 8, 9, 10, 11}) EXPECT_FALSE(gVar::heroes[locked]) << locked;

    ASSERT_TRUE(gVar::heroes[0]);
    const UnitInfo& first = *gVar::heroes[0];
    EXPECT_EQ(first.level, 12);
    EXPECT_EQ(first.exp, 1500);
    expectGun(first.primary, {"ARX 160", 12, 1});
    expectGun(first.secondary, {"TAC 45", 10, 2});
    // The record holds the key behind the slot: hero 0 has attachment slot 0, which holds table
    // row 2.
    EXPECT_EQ(first.attachment, attachmentAt(2));
    EXPECT_EQ(first.equipment, "");
    expectTiers(first, {{Stats_Perks::perk0Ar[0]->key, ""}, {"", ""}, {"", ""}});

    ASSERT_TRUE(gVar::heroes[2]);
    const UnitInfo& third = *gVar::heroes[2];
    EXPECT_EQ(third.condition, 250);
    expectGun(third.primary, {"R870", 7, 2});
    expectGun(third.secondary, {"Desert Eagle", 7, 2});
    EXPECT_EQ(third.attachment, "");
    EXPECT_EQ(third.equipment, equipmentAt(1));
    expectTiers(third, {{"", Stats_Perks::perk0Ar[3]->key}, {Stats_Perks::perk1Ar[2]->key, ""}, {"", ""}});

    ASSERT_TRUE(gVar::heroes[5]);
    const UnitInfo& sixth = *gVar::heroes[5];
    expectGun(sixth.primary, {"L115", 20, 5});
    EXPECT_FALSE(sixth.secondary);
    EXPECT_EQ(sixth.attachment, attachmentAt(0));
    // Equipment slot 1 holds row 3, as perks[1][1] shows in the test above, and the record takes
    // the key of that row.
    EXPECT_EQ(sixth.equipment, equipmentAt(3));
    expectTiers(sixth, {{"", Stats_Perks::perk0Ar[6]->key}, {"", ""}, {"", Stats_Perks::perk2Ar[6]->key}});

    ASSERT_TRUE(gVar::heroes[7]); // on trial, rebuilt like an owned hero
    expectGun(gVar::heroes[7]->primary, {"Honey Badger", 1, 2});
    expectGun(gVar::heroes[7]->secondary, {"Five Seven", 1, 2});
}

TEST_F(gVarLoadTest, ASavedGameRebuildsItsStore) {
    useSavedGame("midgame.xml");
    gVar::Init();

    const std::vector<GunExpectation> rows = {
        {"TAC 45", 8, 1}, {"Five Seven", 9, 2}, {"ARX 160", 10, 2}, {"L115", 11, 3}, {"SMAWG", 12, 4},
        {"R870", 8, 1},   {"Honey Badger", 9, 2}, {"Desert Eagle", 10, 3}, {"Ion Cannon", 11, 1},
    };
    // Fatal, because the loop below indexes storeItems up to the number of expected rows.
    ASSERT_EQ(SD::storeItems.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) expectGun(SD::storeItems[i], rows[i]);
    EXPECT_EQ(SD::storeOrder.size(), 11u);
}

TEST_F(gVarLoadTest, SavingALoadedGameWritesTheSameTexts) {
    useSavedGame("midgame.xml");
    // Read before Init, which can itself write to the file; taken later, the copy might already
    // hold changed texts.
    const auto fixture = readSettingsFile(settingsPath);
    gVar::Init();
    gVar::saveData();
    EXPECT_EQ(readSettingsFile(settingsPath), fixture);
}

TEST_F(gVarLoadTest, UnreadableInventoryListsLeaveThatInventoryEmpty) {
    useSavedGame("midgame.xml");
    auto* settings = engine::UserDefault::getInstance();
    // The id, level and rarity lists describe the same slots side by side, so losing one of them
    // makes every gun slot unusable and all three must end up at -1.
    settings->setStringForKey("guns_lvl", "5|5|");  // too short
    settings->setStringForKey("perks_list_1", "x|");
    settings->setStringForKey("mall_guns_star", "1|2|3|");
    // Taken before the load, to show that the damage to list 1 does not spread to list 0.
    const std::string attachments = settings->getStringForKey("perks_list_0");
    gVar::Init();
    // The all-zero defaults would read as 150 guns of the first row.
    for (std::size_t slot = 0; slot < gVar::guns_id.size(); ++slot) {
        EXPECT_EQ(gVar::guns_id[slot], -1) << slot;
        EXPECT_EQ(gVar::guns_lvl[slot], -1) << slot;
        EXPECT_EQ(gVar::guns_star[slot], -1) << slot;
    }
    for (const int perk : gVar::perks[1]) EXPECT_EQ(perk, -1);
    for (const int row : gVar::mall_guns) EXPECT_EQ(row, -1);
    EXPECT_EQ(storedOnDisk("perks_list_0"), attachments);  // a good list still loads as it was
    // Gun and equipment places pointed into the emptied lists and are cleared with them. Place 2
    // is left out because the attachment list is still good.
    for (const auto& places : gVar::hero_wp) {
        EXPECT_EQ(places[0], -1);
        EXPECT_EQ(places[1], -1);
        EXPECT_EQ(places[3], -1);
    }
}

// ---- a damaged first-run marker ----

// Only a marker that is missing or reads as 0 the way atoi reads it starts
// a first run; any other damage keeps the played state.
TEST_F(gVarLoadTest, ADamagedFirstRunMarkerKeepsThePlayedState) {
    struct Case {
        const char* marker; // null: missing
        bool firstRun;
        // Warnings that name the marker. A text that is a whole number, such as "-3", gives none,
        // while "1x" still counts as 1 but gives one.
        int damageWarnings;
    };
    const Case cases[] = {
        {"1", false, 0},   {"1x", false, 1}, {" 1", false, 1}, {"+1", false, 1},
        {"-3", false, 0},  {"99999999999", false, 1},
        {"0", true, 0},    {"abc", true, 1}, {"", true, 0},    {nullptr, true, 0},
    };
    for (const Case& c : cases) {
        useSavedGame("midgame.xml");
        auto* settings = engine::UserDefault::getInstance();
        if (c.marker) {
            settings->setStringForKey("firsttime", c.marker);
        } else {
            settings->deleteValueForKey("firsttime");
        }
        // Puts the changed marker on disk before Init, so that the later storedOnDisk checks start
        // from a known file.
        settings->flush();
        int damageWarnings = 0;
        // The sink holds a reference to a local of this pass, so it has to be removed before the
        // pass ends. The pass uses only non-fatal checks, so a failure cannot skip the reset.
        engine::Log::setSink([&damageWarnings](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning && text.find("firsttime") != std::string::npos) ++damageWarnings;
        });
        // A null marker needs its own text, since a std::string must not be built from a null
        // pointer.
        const std::string label = c.marker ? c.marker : "(missing)";

        gVar::Init();

        EXPECT_EQ(gVar::is_first_login, c.firstRun) << label;
        EXPECT_EQ(gVar::gold, c.firstRun ? 3000 : 12345) << label;
        EXPECT_EQ(storedOnDisk("gold"), c.firstRun ? "3000" : "12345") << label;
        // Four characters tell the two states apart: a first run starts with "0|-1", the saved
        // game with "3|2|".
        EXPECT_EQ(storedOnDisk("stages").substr(0, 4), c.firstRun ? "0|-1" : "3|2|") << label;
        // A first run writes the marker as "1". Otherwise the text stays as it was, so "1x" is
        // still "1x" on disk. The null marker belongs to a first run, so it is never used as a
        // text here.
        EXPECT_EQ(storedOnDisk("firsttime"), c.firstRun ? "1" : c.marker) << label;
        EXPECT_EQ(damageWarnings, c.damageWarnings) << label;
        engine::Log::resetSink();
        resetState();
    }
}

// ---- lists that cannot be read ----

// A list that is missing, empty or unreadable in a played state falls back
// to a form that opens and grants nothing.
TEST_F(gVarLoadTest, UnreadableListsFallBackToTheirLockedForm) {
    // One settings key and the check that its locked form was loaded. The label passed in tells
    // which damage was tried.
    struct Case {
        const char* key;
        std::function<void(const std::string&)> expectLocked;
    };
    const std::vector<Case> cases = {
        {"stages",
         [](const std::string& label) {
             EXPECT_EQ(gVar::stages[0], 0) << label;
             for (int stage = 1; stage < gVar::stageCount; ++stage) EXPECT_EQ(gVar::stages[stage], -1) << label;
         }},
        {"hero_skill5",
         [](const std::string& label) {
             EXPECT_EQ(gVar::hero_skill[5], (gVar::Row<int, 6>{-1, -1, -1, -1, -1, -1})) << label;
             // The hero is still owned, so its record must exist; only its tiers are empty. A
             // fatal failure leaves just the lambda, and the loop below still reaches resetState.
             ASSERT_TRUE(gVar::heroes[5]) << label;
             expectTiers(*gVar::heroes[5], {{"", ""}, {"", ""}, {"", ""}});
             EXPECT_EQ(gVar::hero_skill[2], (gVar::Row<int, 6>{-1, 1, 1, -1, -1, -1})) << label; // others load
         }},
        {"hero_wp5",
         [](const std::string& label) {
             EXPECT_EQ(gVar::hero_wp[5], (gVar::Row<int, 4>{-1, -1, -1, -1})) << label;
             ASSERT_TRUE(gVar::heroes[5]) << label;
             EXPECT_FALSE(gVar::heroes[5]->primary) << label;
             EXPECT_EQ(gVar::heroes[5]->attachment, "") << label;
             EXPECT_EQ(gVar::heroes[5]->equipment, "") << label;
             // Slots 0 and 1 for the guns and slot 0 for the attachment: damage to one hero's list
             // must not touch another's.
             EXPECT_EQ(gVar::hero_wp[0], (gVar::Row<int, 4>{0, 1, 0, -1})) << label; // others load
         }},
        {"perks_list_0",
         [](const std::string& label) {
             for (const int perk : gVar::perks[0]) EXPECT_EQ(perk, -1) << label;
             EXPECT_EQ(gVar::perks[1][1], 3) << label; // the other list loads
         }},
        {"guns_id",
         [](const std::string& label) {
             // The damaged list is guns_id, yet the levels are emptied too, and hero 0 loses the
             // gun its slot 0 pointed to.
             for (const int level : gVar::guns_lvl) EXPECT_EQ(level, -1) << label;
             EXPECT_FALSE(gVar::heroes[0]->primary) << label;
         }},
        {"mall_guns_lvl",
         [](const std::string& label) { EXPECT_TRUE(SD::storeItems.empty()) << label; }},
    };
    // Missing, empty, not a number and too short. Two values are too few even for hero_wp, the
    // shortest of these lists with its four places.
    const char* const texts[] = {nullptr, "", "x|", "1|2|"};
    for (const Case& c : cases) {
        for (const char* text : texts) {
            // Each pass starts from the whole fixture again, so only one key is damaged at a time.
            useSavedGame("midgame.xml");
            auto* settings = engine::UserDefault::getInstance();
            if (text) {
                settings->setStringForKey(c.key, text);
            } else {
                settings->deleteValueForKey(c.key);
            }
            const std::string label = std::string(c.key) + " = " + (text ? "\"" + std::string(text) + "\"" : "missing");
            gVar::Init();
            // A damaged list must not be taken for a new player, which would replace the whole
            // played state.
            EXPECT_FALSE(gVar::is_first_login) << label;
            c.expectLocked(label);
            resetState();
        }
    }
}

// ---- a damaged save ----

class gVarCorruptLoadTest : public PlayerStateFixture {
protected:
    // The base set-up comes first, and the sink is in place before Init because the warnings under
    // test are given during the load. Every test here therefore starts with the corrupt save
    // already loaded.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::Log::setSink([this](engine::LogLevel level, const std::string&) {
            if (level == engine::LogLevel::Warning) ++warnings;
        });
        useSavedGame("corrupt.xml");
        gVar::Init();
    }

    // Starts at zero for each test, since the framework builds a new fixture object every time.
    int warnings = 0;
};

TEST_F(gVarCorruptLoadTest, IntegersThatAreNoNumbersKeepTheirDefaults) {
    EXPECT_EQ(gVar::gold, 3000);    // "lots"
    EXPECT_EQ(gVar::deposit, 0);    // "12abc"
    EXPECT_EQ(gVar::user_id, 0);    // beyond the int range
    EXPECT_EQ(gVar::military, 0);   // empty: loads as 0
    EXPECT_EQ(gVar::district, 2);
    EXPECT_EQ(gVar::money, 1000);   // -2000 repaired
    // The repaired value reaches the disk during Init, without a separate call to saveData.
    EXPECT_EQ(storedOnDisk("money"), "1000");
    EXPECT_GT(warnings, 0);
}

TEST_F(gVarCorruptLoadTest, BadListsKeepTheirDefaults) {
    EXPECT_EQ(gVar::hero_unlock, (gVar::HeroInts{0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1})); // 7 is no state
    EXPECT_EQ(gVar::hero_level, (gVar::HeroInts{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));              // "x"
    EXPECT_EQ(gVar::game_conf, (gVar::Row<int, 5>{1, 1, 1, 1, 1}));                                 // too long
    EXPECT_EQ(gVar::array_list[1], (gVar::Row<int, 5>{0, 0, 0, 0, 0}));
    for (const int step : gVar::newGuyStep) EXPECT_EQ(step, 0);
    for (const int status : gVar::hero_status) EXPECT_EQ(status, 300); // a good list still loads
}

TEST_F(gVarCorruptLoadTest, BadListsThatWouldOpenOrGrantLoadLocked) {
    // "stages" has an empty piece: only stage 0 is open, as on a first run.
    EXPECT_EQ(gVar::stages[0], 0);
    for (int stage = 1; stage < gVar::stageCount; ++stage) EXPECT_EQ(gVar::stages[stage], -1) << stage;
    // Hero 0's skills are too short, the others missing: all locked.
    for (const auto& skills : gVar::hero_skill) EXPECT_EQ(skills, (gVar::Row<int, 6>{-1, -1, -1, -1, -1, -1}));
}

TEST_F(gVarCorruptLoadTest, InventoryEntriesOutOfTheirTablesAreEmpty) {
    // Slot 0 is the one good gun at the front: row 19, level 5, rarity 1. Hero 0 holds it as an
    // ARX 160 in the next test.
    EXPECT_EQ(gVar::guns_id[0], 19);
    EXPECT_EQ(gVar::guns_lvl[0], 5);
    EXPECT_EQ(gVar::guns_star[0], 1);
    // Gun id 999, rarity 9, gun id -7, a level without a gun, level 0.
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(gVar::guns_id[slot], -1) << slot;
        EXPECT_EQ(gVar::guns_lvl[slot], -1) << slot;
        EXPECT_EQ(gVar::guns_star[slot], -1) << slot;
    }
    EXPECT_EQ(gVar::perks[0][0], -1);
    // The good entry stays in slot 1 although slot 0 is now empty. Moving it down would break the
    // heroes' slot references.
    EXPECT_EQ(gVar::perks[0][1], 0);
    EXPECT_EQ(std::vector<int>(gVar::builtBlueprints().begin(), gVar::builtBlueprints().end()),
              (std::vector<int>{0, 19}));
    // Hero 0 leads and hero 1 keeps the last place; the free places between them are not closed
    // up.
    EXPECT_EQ(gVar::array_list[0], (gVar::Row<int, 5>{-1, 0, 0, 0, 2}));
}

TEST_F(gVarCorruptLoadTest, HeroReferencesToEmptyOrMissingSlotsAreEmpty) {
    EXPECT_EQ(gVar::hero_wp[0], (gVar::Row<int, 4>{0, -1, -1, -1}));
    EXPECT_EQ(gVar::hero_wp[1], (gVar::Row<int, 4>{-1, -1, -1, -1}));
    // The good references stay: the secondary is gun slot 0 and the attachment is slot 1, both
    // filled. They are kept even though hero 3 is locked.
    EXPECT_EQ(gVar::hero_wp[3], (gVar::Row<int, 4>{-1, 0, 1, -1}));
    // A missing key holds nothing.
    EXPECT_EQ(gVar::hero_wp[2], (gVar::Row<int, 4>{-1, -1, -1, -1}));

    ASSERT_TRUE(gVar::heroes[0]);
    expectGun(gVar::heroes[0]->primary, {"ARX 160", 5, 1});
    EXPECT_FALSE(gVar::heroes[0]->secondary);
    EXPECT_EQ(gVar::heroes[0]->attachment, "");
    EXPECT_EQ(gVar::heroes[0]->equipment, "");
    // There are 150 gun slots and 60 slots in each perk list, so none of these three numbers can
    // name one.
    ASSERT_TRUE(gVar::heroes[1]); // references 300, -5 and 70
    EXPECT_FALSE(gVar::heroes[1]->primary);
    EXPECT_FALSE(gVar::heroes[1]->secondary);
    EXPECT_EQ(gVar::heroes[1]->attachment, "");
    EXPECT_EQ(gVar::heroes[1]->equipment, "");
}

TEST_F(gVarCorruptLoadTest, StoreRowsOutOfTheirTablesAreDropped) {
    // storeItems holds only usable rows, so its size is 1, while mall_guns keeps its length and
    // marks dropped rows with -1.
    ASSERT_EQ(SD::storeItems.size(), 1u);
    expectGun(SD::storeItems[0], {"ARX 160", 3, 2});
    EXPECT_EQ(gVar::mall_guns[1], -1);
    EXPECT_EQ(gVar::mall_guns[2], -1);
    EXPECT_EQ(gVar::mall_guns[3], -1);
}

} // namespace
