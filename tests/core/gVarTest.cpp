/*
 * Checks how the player state in gVar goes to the settings store and comes back: the texts a save
 * writes, the integer and list formats, what Init creates on a first run and what it restores on a
 * later one. Several tests compare the whole settings file with a map of expected texts, so a
 * missing or extra key fails just as a wrong value does. The state is static, so a second start is
 * played in one process: Init saves, resetState clears the memory, the settings path is set again
 * and Init runs once more.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/UserDefault.h"

namespace {

using testsupport::PlayerStateFixture;

// Gives the file's whole text, so a comparison also notices a change in key order or layout. A
// file that can't be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks up the class, takes the first of its secondary types and answers that gun's index, the
// number stored in guns_id. Nothing is checked on the way: the class must exist and have at least
// one secondary type.
int secondaryGunOf(const std::string& classKey) {
    return Stats_Guns::getTypeAr(Stats_Classes::getItemOb(classKey)->secondaryTypes[0])->index;
}

class gVarTest : public PlayerStateFixture {
protected:
    // The saved texts that are the same before any load and after a first run.
    static std::map<std::string, std::string> savedTextsAFirstRunKeeps() {
        // Two tests build on this map. A key whose text differs between the two states has to stay
        // out of it and be added by each test. Lists hold one value per hero or slot: hero_unlock
        // is "0|" and eleven times "-1|", twelve in all like the other hero lists.
        return {
            {"gold", "3000"},
            {"money", "100"},
            {"deposit", "0"},
            {"military", "0"},
            {"boxBullet", "6"},
            {"boxBlood", "6"},
            {"user_id", "0"},
            {"district", "0"},
            {"update_gift_125", "0"},
            {"shootMode", "0"},
            {"buyHeroGift", "0"},
            {"buyValueGift", "0"},
            {"game_conf", "1|1|1|1|1|"},
            {"guide_story", repeated(0, 20)},
            {"hero_unlock", "0|" + repeated(-1, 11)},
            {"hero_status", repeated(400, 12)},
            {"hero_exp", repeated(0, 12)},
            {"achieveAcceptReward", repeated(0, 14)},
            {"hero_level", repeated(1, 12)},
        };
    }
};

// ---- the state before any load ----

TEST_F(gVarTest, TheStateBeforeAnyLoadSavesAsTheseTexts) {
    // Init has not run, so this saves the members' starting values. The map below therefore has no
    // "firsttime", which the first-run test does expect.
    gVar::saveData();

    std::map<std::string, std::string> expected = savedTextsAFirstRunKeeps();
    // insert leaves a key that is already in the map alone, so a key listed here and in the shared
    // map would silently keep the shared text.
    expected.insert({
        {"achieveData", "0|0|0|0|"},
        {"guns_id", repeated(0, 150)},
        {"guns_lvl", repeated(0, 150)},
        {"guns_star", repeated(0, 150)},
        {"perks_list_0", repeated(0, 60)},
        {"perks_list_1", repeated(0, 60)},
        {"bpBuilt_num", "0"},
        {"bpBuilt", ""},
        {"stages", repeated(0, 60)},
        {"reward_box_money", "0"},
        {"mall_guns", repeated(0, 10)},
        {"mall_guns_lvl", repeated(0, 10)},
        {"mall_guns_star", repeated(0, 10)},
        {"currNewguy", "0"},
        {"newGuyStep", repeated(0, 41)},
    });
    for (int h = 0; h < 12; ++h) {
        expected["hero_skill" + std::to_string(h)] = "0|0|0|0|0|0|";
        expected["hero_wp" + std::to_string(h)] = "0|0|0|0|";
    }
    // The rows run from 0 to 60 inclusive, 61 keys, one more than the 60 entries of "stages".
    for (int row = 0; row <= 60; ++row) expected["array_list" + std::to_string(row)] = "0|0|0|0|0|";
    EXPECT_EQ(readSettingsFile(settingsPath), expected);
    EXPECT_EQ(gVar::version, "V1.10");
    EXPECT_EQ(gVar::release, 1);
    EXPECT_EQ(gVar::daily_times, -1);
}

TEST_F(gVarTest, TheRestSaveWritesOnlyTheKeysThatChangeOutsideTheShop) {
    // Keys of the full save that must not appear here include gold, money, hero_unlock, and the
    // guns_, perks_list_, hero_wp and array_list families.
    gVar::saveRestData();

    std::vector<std::string> keys;
    for (const auto& entry : readSettingsFile(settingsPath)) keys.push_back(entry.first);
    std::vector<std::string> expected = {
        "achieveAcceptReward", "boxBlood", "boxBullet", "buyHeroGift", "buyValueGift", "currNewguy", "deposit",
        "district", "game_conf", "guide_story", "hero_exp", "hero_level", "hero_status", "mall_guns",
        "mall_guns_lvl", "mall_guns_star", "military", "newGuyStep", "reward_box_money", "stages",
        "update_gift_125", "user_id"};
    for (int h = 0; h < 12; ++h) expected.push_back("hero_skill" + std::to_string(h));
    // The keys read back come out of a map in text order, where "hero_skill10" stands before
    // "hero_skill2". The loop above appends by number, so the list has to be sorted before the two
    // can match.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
}

// ---- codec ----

TEST_F(gVarTest, IntegerSavesAreDecimalAndFlushed) {
    // The test calls no flush itself, so the text can be on disk only if the save wrote it
    // through.
    gVar::SaveIntData("gold", -42);
    EXPECT_EQ(storedOnDisk("gold"), "-42");
}

TEST_F(gVarTest, ListSavesAreValuesEachFollowedByABarAndFlushed) {
    const std::vector<int> values{3, -1, 0};
    gVar::setValueVectorByKey("data", values);
    EXPECT_EQ(storedOnDisk("data"), "3|-1|0|");
    // Saving an empty list must replace the earlier "3|-1|0|" with an empty text, not leave the
    // old values behind.
    gVar::setValueVectorByKey("data", std::vector<int>{});
    EXPECT_EQ(storedOnDisk("data"), "");
}

TEST_F(gVarTest, IntegerLoads) {
    struct Case {
        const char* text;
        int before;
        int loaded;
    };
    // Starting from 7 tells a value left alone from one loaded as 0. "12abc" is refused as a
    // whole, not read as 12, and 99999999999 does not fit a 32-bit int, so both keep the 7.
    const Case cases[] = {
        {"", 7, 0},            // missing or empty: 0, not the member's default
        {"5", 7, 5},           {"-1000", 7, -1000},
        {"abc", 7, 7},         // not a number: left as it was
        {"12abc", 7, 7},       {"99999999999", 7, 7},
    };
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setStringForKey("n", c.text);
        int value = c.before;
        gVar::LoadIntData("n", value);
        EXPECT_EQ(value, c.loaded) << c.text;
    }
    // A key that was never stored loads like an empty text: the 9 becomes 0.
    int missing = 9;
    gVar::LoadIntData("never-stored", missing);
    EXPECT_EQ(missing, 0);
}

TEST_F(gVarTest, ListLoadsAreAllOrNothing) {
    struct Case {
        const char* text;
        std::vector<int> loaded;
        bool read;
    };
    // The size of the target, three here, is the number of values the text must hold. A refused
    // text must leave all three sevens: "1|x|3|" may not put its 1 in front before the x is found.
    const std::vector<int> before{7, 7, 7};
    const Case cases[] = {
        {"1|-2|3|", {1, -2, 3}, true},
        {"1|-2|3|45", {1, -2, 3}, true}, // text after the last "|" is ignored
        {"1|2|", before, false},         // too short
        {"1|2|3|4|", before, false},     // too long
        {"1|x|3|", before, false},       // not a number
        {"1||3|", before, false},        // an empty piece is no number
        {"", before, false},             // missing
    };
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setStringForKey("list", c.text);
        std::vector<int> values = before;
        EXPECT_EQ(gVar::getValueVectorByKey("list", values), c.read) << c.text;
        EXPECT_EQ(values, c.loaded) << c.text;
    }
}

TEST_F(gVarTest, AListWithoutTheFinalBarLoadsOnlyItsCompleteValues) {
    // Only "1|" is complete, which is just enough for an array of one. The 2 has no bar after it
    // and is dropped, so the text does not count as too long. This also covers loading into a
    // plain array.
    engine::UserDefault::getInstance()->setStringForKey("list", "1|2");
    int value[1] = {9};
    EXPECT_TRUE(gVar::getValueVectorByKey("list", value));
    EXPECT_EQ(value[0], 1);
}

// ---- first run ----

TEST_F(gVarTest, FirstRunCreatesAndSavesTheWholeState) {
    gVar::Init();

    EXPECT_TRUE(gVar::is_first_login);
    EXPECT_EQ(gVar::platform, 1);
    std::vector<int> blueprints;
    // The expected blueprints come from the gun table, in table order, because the saved list is
    // compared as text and its order counts.
    for (const auto& row : Stats_Guns::itemAr) {
        if (row->type <= 10 && row->pre.startBp) blueprints.push_back(row->index);
    }
    // With no starting blueprint in the table, the checks on "bpBuilt" and "bpBuilt_num" would
    // prove nothing.
    ASSERT_FALSE(blueprints.empty());
    const int arx = gunId("ARX 160");
    const int secondary = secondaryGunOf("eng");

    std::map<std::string, std::string> expected = savedTextsAFirstRunKeeps();
    // The two starting guns take positions 0 and 1 of the three gun lists, and 148 times -1 fills
    // them up to 150. Before any load the same lists hold zeros, so here -1 marks a free place.
    expected.insert({
        {"firsttime", "1"},
        {"achieveData", "0|0|0|0|"},
        {"guns_id", listText({arx, secondary}) + repeated(-1, 148)},
        {"guns_lvl", "1|1|" + repeated(-1, 148)},
        {"guns_star", "1|2|" + repeated(-1, 148)},
        {"perks_list_0", repeated(-1, 60)},
        {"perks_list_1", repeated(-1, 60)},
        {"bpBuilt_num", std::to_string(blueprints.size())},
        {"bpBuilt", listText(blueprints)},
        {"stages", "0|" + repeated(-1, 59)},
        {"reward_box_money", "0"},
        {"currNewguy", "0"},
        {"newGuyStep", repeated(0, 41)},
    });
    for (int h = 0; h < 12; ++h) {
        expected["hero_skill" + std::to_string(h)] = repeated(-1, 6);
        // Hero 0's first two values, 0 and 1, are the positions of the two guns in guns_id, not
        // the guns' own ids.
        expected["hero_wp" + std::to_string(h)] = h == 0 ? "0|1|-1|-1|" : repeated(-1, 4);
    }
    for (int row = 0; row <= 60; ++row) expected["array_list" + std::to_string(row)] = repeated(0, 5);
    std::vector<int> ids, levels, stars;
    // The expected store texts are taken from the guns in memory, so this checks that the save
    // agrees with the store, not which guns are on offer. A gun's rarity is what is saved under
    // "mall_guns_star".
    for (const auto& gun : SD::storeItems) {
        const GunInfo::SavedForm saved = gun->toSaved();
        ids.push_back(saved.id);
        levels.push_back(saved.level);
        stars.push_back(saved.rarity);
    }
    ASSERT_EQ(ids.size(), 10u);
    expected["mall_guns"] = listText(ids);
    expected["mall_guns_lvl"] = repeated(1, 10);
    expected["mall_guns_star"] = listText(stars);

    EXPECT_EQ(readSettingsFile(settingsPath), expected);
    // The file was compared with ten ones for the levels, so the guns in memory have to show the
    // same.
    EXPECT_EQ(levels, std::vector<int>(10, 1));
}

TEST_F(gVarTest, FirstRunStateInMemory) {
    gVar::Init();

    ASSERT_TRUE(gVar::heroes[0]);
    // Only the first hero exists after a first run, in step with the -1 entries of hero_unlock.
    for (int h = 1; h < gVar::heroCount; ++h) EXPECT_FALSE(gVar::heroes[h]);
    const UnitInfo& hero = *gVar::heroes[0];
    EXPECT_EQ(hero.name, "hero1");
    EXPECT_EQ(hero.look, "hero1");
    EXPECT_EQ(hero.classKey, "eng");
    EXPECT_EQ(hero.trait, "turret1");
    EXPECT_EQ(hero.flaw, "aim0");
    EXPECT_EQ(hero.killstreak, "rockettur");
    EXPECT_EQ(hero.level, 1);
    EXPECT_EQ(hero.condition, 400);
    ASSERT_TRUE(hero.primary);
    EXPECT_EQ(hero.primary->name, "ARX 160");
    EXPECT_EQ(hero.primary->rarity, 1);
    EXPECT_EQ(hero.primary->level, 1);
    ASSERT_TRUE(hero.secondary);
    EXPECT_EQ(hero.secondary->toSaved().id, secondaryGunOf("eng"));
    // The rarities 1 and 2 of the two guns are the "1|2|" at the head of guns_star.
    EXPECT_EQ(hero.secondary->rarity, 2);
    EXPECT_EQ(hero.attachment, "");
    EXPECT_EQ(hero.equipment, "");
    ASSERT_EQ(hero.perkTiers.size(), 3u);
    for (const CPerks& tier : hero.perkTiers) {
        EXPECT_EQ(tier.first, "");
        EXPECT_EQ(tier.second, "");
        EXPECT_EQ(tier.choice, 0);
    }
    EXPECT_EQ(gVar::getStageSize(), 1);
    // The first-run bag: eleven types, ten taken by the store, eleven more
    // at start-up.
    EXPECT_EQ(SD::storeOrder.size(), 12u);
}

TEST_F(gVarTest, ASecondStartLoadsTheSavedStateWithoutTouchingIt) {
    gVar::Init();
    const std::string savedFile = fileText(settingsPath);
    std::vector<std::string> storeNames;
    for (const auto& gun : SD::storeItems) storeNames.push_back(gun->name);

    // The reset plays the end of the process. The path is then set again so that Init reads the
    // file the first start wrote.
    resetState();
    engine::UserDefault::getInstance()->setFilePath(settingsPath);
    gVar::Init();

    EXPECT_FALSE(gVar::is_first_login);
    EXPECT_EQ(fileText(settingsPath), savedFile);
    EXPECT_EQ(gVar::hero_unlock[0], 0);
    EXPECT_EQ(gVar::guns_id[0], gunId("ARX 160"));
    EXPECT_EQ(gVar::hero_wp[0], (gVar::Row<int, 4>{0, 1, -1, -1}));
    EXPECT_EQ(gVar::stages[0], 0);
    EXPECT_EQ(gVar::stages[1], -1);
    ASSERT_TRUE(gVar::heroes[0]);
    EXPECT_EQ(gVar::heroes[0]->primary->name, "ARX 160");
    std::vector<std::string> loadedNames;
    for (const auto& gun : SD::storeItems) loadedNames.push_back(gun->name);
    EXPECT_EQ(loadedNames, storeNames);
    // The ten store guns come from the save, so none are drawn. The bag holds just the eleven
    // added at start-up, without the one left over (11 - 10) that makes twelve on a first run.
    EXPECT_EQ(SD::storeOrder.size(), 11u);
}

TEST_F(gVarTest, MoneyFarBelowZeroIsRepairedAndSavedAtStart) {
    struct Case {
        const char* stored;
        int loaded;
        const char* saved;
    };
    // The two cases enclose the limit: -2000 is replaced by 1000, while -1000 is still accepted
    // and stays.
    for (const Case c : {Case{"-2000", 1000, "1000"}, Case{"-1000", -1000, "-1000"}}) {
        gVar::Init();
        engine::UserDefault::getInstance()->setStringForKey("money", c.stored);
        // The changed money must be on disk before the reset, since the second Init is to read it
        // from the file.
        engine::UserDefault::getInstance()->flush();
        resetState();
        engine::UserDefault::getInstance()->setFilePath(settingsPath);
        gVar::Init();
        EXPECT_EQ(gVar::money, c.loaded) << c.stored;
        EXPECT_EQ(storedOnDisk("money"), c.saved) << c.stored;
        resetState();
    }
}

TEST_F(gVarTest, WithoutReleaseTheFirstEightStagesOpenInMemoryOnly) {
    gVar::Init();
    const std::string storedStages = stored("stages");
    resetState();
    engine::UserDefault::getInstance()->setFilePath(settingsPath);
    // release starts as 1, so it is set after the reset and before the Init that reads it.
    gVar::release = 0;
    gVar::Init();
    // Stages 0 to 7 read 0 and 8 to 59 read -1, while the file keeps its single open stage.
    for (int stage = 0; stage < 60; ++stage) EXPECT_EQ(gVar::stages[stage], stage < 8 ? 0 : -1) << stage;
    EXPECT_EQ(storedOnDisk("stages"), storedStages);
}

} // namespace
