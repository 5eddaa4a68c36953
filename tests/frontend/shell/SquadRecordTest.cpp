/*
 * Checks how a squad record, a string of thirteen two-character fields, becomes a bot. read() cuts
 * it into numbers and refuses values outside their range or table, makeBot() builds the unit from
 * those numbers and the hero's default tables, and readSquad() splits a reply at underscores and
 * keeps the sound records. A refused record gives an empty result from read() and a null pointer
 * from makeBot(). Records from PageBattle and GameWorld are read as well, so those writers and
 * this reader have to keep one layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameWorld.h"
#include "PlayerStateFixture.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/gVar.h"
#include "engine/Log.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/shell/SquadRecord.h"

namespace {

class SquadRecordTest : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::Log::setSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
    }

    // Writes a number as one field, 5 as "05". From 100 up the text has three characters, and a
    // record holding it would be refused for its length, not for the field.
    static std::string two(int value) { return value >= 0 && value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

    std::vector<std::string> log_;
};

// Cut in twos: hero 03, level 12, first gun row 05 at level 12 and rarity 02, second gun row 20 at
// level 03 and rarity 01, perk choices 00, 01 and -1, attachment -1, equipment 04. Apart from the
// empty one, the damaged records further down differ from this one in a single place.
constexpr const char* kSound = "03120512022003010001-1-104";

TEST_F(SquadRecordTest, FieldsAreReadByPosition) {
    const auto fields = SquadRecord::read(kSound);
    ASSERT_TRUE(fields);
    EXPECT_EQ(*fields, (SquadRecord::Fields{3, 12, 5, 12, 2, 20, 3, 1, 0, 1, -1, -1, 4}));
}

TEST_F(SquadRecordTest, TheBotTakesTheHerosTablesAndTheRecordsGunsAndPerks) {
    const auto bot = SquadRecord::makeBot(kSound);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->classKey, gVar::def_hero_cls[3]);
    EXPECT_EQ(bot->trait, gVar::def_hero_trait[3]);
    EXPECT_EQ(bot->flaw, gVar::def_hero_flawn[3]);
    EXPECT_EQ(bot->killstreak, gVar::def_hero_streak[3]);
    EXPECT_EQ(bot->level, 12);
    EXPECT_EQ(bot->condition, UnitInfo::fullCondition);
    // Looks are numbered from one and heroes from zero, so hero 3 wears hero4.
    EXPECT_EQ(bot->look, "hero4");
    ASSERT_NE(bot->primary, nullptr);
    EXPECT_EQ(bot->primary->name, Stats_Guns::itemAr[5]->name);
    EXPECT_EQ(bot->primary->level, 12);
    EXPECT_EQ(bot->primary->rarity, 2);
    ASSERT_NE(bot->secondary, nullptr);
    EXPECT_EQ(bot->secondary->name, Stats_Guns::itemAr[20]->name);
    EXPECT_EQ(bot->secondary->level, 3);
    EXPECT_EQ(bot->secondary->rarity, 1);
    ASSERT_EQ(bot->perkTiers.size(), 3u);
    // A tier's two choices stand side by side in def_hero_upgrade, at tier * 2 + choice. Tier 0
    // with choice 0 reads entry 0, tier 1 with choice 1 reads entry 3, and the -1 of tier 2 takes
    // no perk.
    EXPECT_EQ(bot->perkTiers[0].first, Stats_Perks::perk0Ar[static_cast<std::size_t>(gVar::def_hero_upgrade[3][0])]->key);
    EXPECT_EQ(bot->perkTiers[1].first, Stats_Perks::perk1Ar[static_cast<std::size_t>(gVar::def_hero_upgrade[3][3])]->key);
    EXPECT_EQ(bot->perkTiers[2].first, "none");
    // An attachment of -1 gives an empty key, unlike a perk tier without a choice, which is named
    // "none".
    EXPECT_EQ(bot->attachment, "");
    EXPECT_EQ(bot->equipment, Stats_Perks::armorAr[4]->key);
}

// What heroRecord() writes for the heroes of the first-run state has to be accepted by makeBot(),
// so a change to the layout on one side alone fails here. Slots without a hero are skipped.
TEST_F(SquadRecordTest, TheLineUpsOwnRecordsReadBack) {
    gVar::InitFirstGameData();
    for (int hero = 0; hero < gVar::heroCount; ++hero) {
        if (!gVar::heroes[static_cast<std::size_t>(hero)]) continue;
        const std::string record = PageBattle::heroRecord(hero);
        EXPECT_NE(SquadRecord::makeBot(record), nullptr) << hero << " " << record;
    }
}

TEST_F(SquadRecordTest, TheStandInsRivalsFightWithWholeSquads) {
    GameWorld world;
    for (int id = 101; id <= 105; ++id) {
        ASSERT_NE(world.player(id), nullptr) << id;
        for (const std::string& record : world.player(id)->squad) EXPECT_TRUE(SquadRecord::read(record)) << id << " " << record;
    }
}

TEST_F(SquadRecordTest, ARecordOutOfItsTablesIsRefused) {
    // A table's size is the first row number past its end, so these fields stay out of range when
    // a table grows, up to 99 rows.
    const std::string guns = two(static_cast<int>(Stats_Guns::itemAr.size()));
    const std::string weap = two(static_cast<int>(Stats_Perks::weapAr.size()));
    const std::string armor = two(static_cast<int>(Stats_Perks::armorAr.size()));
    const std::vector<std::string> damaged = {
        "",
        "0312051202200301000-1-104",                   // short
        "03120512022003010001-1-1045",                 // long
        "0312051202200301000x-1-104",                  // not a number
        "03120512022003010001-1 104",                  // a space
        "031205120220030100+1-1-104",                  // a sign of its own
        "12120512022003010001-1-104",                  // hero 12
        "-1120512022003010001-1-104",                  // hero -1
        "03000512022003010001-1-104",                  // level 0
        "03310512022003010001-1-104",                  // level 31
        "0312" + guns + "12022003010001-1-104",        // gun row past the table
        "03120512062003010001-1-104",                  // rarity 6
        "03120512022003-10001-1-104",                  // gun 2 level -1
        "03120512022003010002-1-104",                  // perk choice 2
        "031205120220030100-2-1-104",                  // perk choice -2
        "03120512022003010001-1-204",                  // attachment -2
        "03120512022003010001-1" + weap + "04",        // attachment past the list
        "03120512022003010001-1-1" + armor,            // equipment past the list
    };
    for (const std::string& record : damaged) {
        EXPECT_FALSE(SquadRecord::read(record)) << record;
        EXPECT_EQ(SquadRecord::makeBot(record), nullptr) << record;
    }
}

// The reply splits into four pieces, of which kSound with hero 3 and the record with hero 0 are
// sound. The other two are left out without changing the order, and one log line gives their count
// instead of a line for each.
TEST_F(SquadRecordTest, ASquadKeepsItsSoundRecordsInOrderAndLogsTheRestOnce) {
    const std::string other = "00150512022003010001-1-104";
    const MatchSettings::Squad squad = SquadRecord::readSquad(std::string(kSound) + "_short_" + other + "_x", "test");
    ASSERT_EQ(squad.size(), 2u);
    EXPECT_EQ(squad[0]->look, "hero4");
    EXPECT_EQ(squad[1]->look, "hero1");
    int lines = 0;
    for (const std::string& line : log_) lines += line.find("test: left out 2 damaged squad records") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // Empty pieces between separators and plain damaged text both end in an empty squad.
    for (const char* reply : {"", "_", "___", "abc"}) EXPECT_TRUE(SquadRecord::readSquad(reply, "test").empty()) << reply;
}

} // namespace
