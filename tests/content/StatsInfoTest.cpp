/*
 * These tests pin down a fixed table of 32 stat rows: its order, its exact texts and numbers, and
 * how a lookup ends when nothing matches. The table is static state of Stats_Info, filled by
 * Init() and then read directly through itemOb or through the lookups by key and by index. Both
 * lookups fall back to the first row, so a test that expects a certain row also has to check which
 * row came back.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Stats_Info.h"

namespace {

class StatsInfoTest : public ::testing::Test {
protected:
    // Runs before each test while the table outlives them all, so Init() has to cope with a table
    // that is already filled.
    void SetUp() override { Stats_Info::Init(); }
};

TEST_F(StatsInfoTest, ThirtyTwoRowsInOrder) {
    const char* keys[] = {"health", "critical", "aim",    "mobility", "aggro",     "$class", "$status", "active",
                          "tired",  "injured",  "weap0",  "weap1",    "weap2",     "weap3",  "weap4",   "weap5",
                          "weap6",  "weap7",    "weap8",  "weap9",    "weap10",    "weap11", "weap12",  "missions",
                          "heroes", "inventory", "store", "workshop", "fun",       "normal", "hard",    "insane"};
    // Must stop the test on failure, because the loop below indexes 32 entries.
    ASSERT_EQ(Stats_Info::itemOb.size(), 32u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(Stats_Info::itemOb[static_cast<std::size_t>(i)]->key, keys[i]) << i;
}

TEST_F(StatsInfoTest, SecondInitAddsNoRows) {
    // SetUp() has already filled the table, so this is a repeat call and must not append.
    Stats_Info::Init();
    EXPECT_EQ(Stats_Info::itemOb.size(), 32u);
}

TEST_F(StatsInfoTest, RowsKeepTheirTextsExactly) {
    struct Case {
        const char* key;
        int kind;
        float value1, value2;
        const char *title, *text;
    };
    // Everything is compared exactly, down to the newline and space that end the "normal" text.
    const Case cases[] = {
        {"health", 1, 0.7f, 0.5f, "Health", "When your health reaches 0, you die."},
        {"aggro", 1, 0.7f, 0.5f, "AI Aggresion", "How often the AI fires their weapon."},
        {"$class", 1, 0.7f, 0.5f, "", ""},
        {"$status", 3, 0.5f, 1, "", ""},
        {"injured", 3, 0.5f, 1, "", "This hero is injured and cannot fight until fully recovered."},
        {"weap0", 1, 0.7f, 0.5f, "Pistols", "Can NOT be used by Juggernauts or Mercenaries"},
        {"weap10", 1, 0.7f, 0.5f, "Experimentals", "Can be used by Elites and Snipers"},
        {"missions", 3, 0.6f, 1, "", "Select a mission to play."},
        {"heroes", 3, 0.5f, 1, "", "Manage your heroes' skills and equipment."},
        {"normal", 5, 0.5f, 0, "", "The default difficulty.\n "},
        {"insane", 5, 0.5f, 0, "", "The hardest. Max level heres are a must!"},
    };
    for (const Case& c : cases) {
        const Stats_Info& row = *Stats_Info::getItemOb(c.key);
        // A missing key would yield the "health" row, so this shows the right row was found.
        EXPECT_EQ(row.key, c.key);
        EXPECT_EQ(row.kind, c.kind) << c.key;
        EXPECT_EQ(row.value1, c.value1) << c.key;
        EXPECT_EQ(row.value2, c.value2) << c.key;
        EXPECT_EQ(row.title, c.title) << c.key;
        EXPECT_EQ(row.text, c.text) << c.key;
    }
}

TEST_F(StatsInfoTest, WeaponTypeTitles) {
    const char* titles[] = {"Pistols",    "SMGs",      "Blades",        "Rifles",      "Duals",
                            "Snipers",    "Shotguns",  "Machine Guns",  "Explosives",  "Elementals",
                            "Experimentals", "Attachments", "Equipment"};
    // The number becomes part of the key: type 10 looks up "weap10" and expects titles[10],
    // "Experimentals".
    for (int type = 0; type <= 12; ++type) {
        EXPECT_EQ(Stats_Info::getItemOb("weap" + std::to_string(type))->title, titles[type]) << type;
    }
}

TEST_F(StatsInfoTest, BadKeyOrIndexGivesTheFirstRow) {
    // "Health" is a title and not a key, and "weap13" is one past the last weapon row.
    for (const char* bad : {"", "Health", "weap13"}) EXPECT_EQ(Stats_Info::getItemOb(bad)->key, "health") << bad;
    EXPECT_EQ(Stats_Info::getItemAt(31)->key, "insane");
    // The nearest indexes outside the valid range of 0 to 31.
    for (const int bad : {-1, 32}) EXPECT_EQ(Stats_Info::getItemAt(bad)->key, "health") << bad;
}

} // namespace
