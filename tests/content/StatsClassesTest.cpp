/*
 * Checks the class table, the level formulas built on it and the status line shown for a hero.
 * Class rows refer to perks by key and to guns by type number, so the gun, perk and class tables
 * are all built before a test reads them. The second fixture adds the engine and the game's
 * assets, because setActiveStatus writes a word and colour to a label, may start an animation on
 * an armature, and returns the animation's name. Much of the checking is on fallbacks: bad keys,
 * missing objects, and levels or conditions at the edge of a band.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureData.h"

namespace {

// Fills the three static tables the tests read together. The tables are global, so they stay
// filled for later tests in the same process.
void buildTables() {
    Stats_Guns::Init();
    Stats_Perks::Init();
    Stats_Classes::Init();
}

class StatsClassesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildTables(); }
};

TEST_F(StatsClassesTest, NineClassesInTableOrder) {
    const std::vector<std::string> keys{"eng", "eli", "jug", "mer", "sni", "nin", "med", "gun", "akq"};
    ASSERT_EQ(Stats_Classes::itemAr.size(), keys.size());
    for (std::size_t index = 0; index < keys.size(); ++index) {
        EXPECT_EQ(Stats_Classes::itemAr[index]->key, keys[index]);
        EXPECT_EQ(Stats_Classes::itemAr[index]->index, static_cast<int>(index));
    }
    // A second Init must rebuild the table, not append to it; otherwise the size would double to
    // 18 and the stored indexes would no longer match the positions.
    Stats_Classes::Init();
    EXPECT_EQ(Stats_Classes::itemAr.size(), keys.size());
}

TEST_F(StatsClassesTest, RowsHoldTheirListsWithUnusedPlacesMinusOne) {
    const Stats_Classes* gun = Stats_Classes::getItemOb("gun");
    EXPECT_EQ(gun->name, "Gunslinger");
    EXPECT_FLOAT_EQ(gun->scale, 0.95f);
    // The list has eleven fixed places, and the unused ones hold -1. The index operator also
    // answers -1 for places outside the array, as 11 and -1 show, so a reader can walk on until it
    // meets -1 without checking the size.
    EXPECT_EQ(gun->primaryTypes.values, (std::array<int, 11>{8, 7, 10, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(gun->primaryTypes[11], -1);
    EXPECT_EQ(gun->primaryTypes[-1], -1);
    EXPECT_EQ(gun->perkKinds[1], 2);
    EXPECT_EQ(gun->traits.first, "gunplay");
    EXPECT_EQ(gun->killstreaks.second, "rofboost");

    const Stats_Classes* knight = Stats_Classes::getItemOb("akq");
    EXPECT_EQ(knight->secondaryTypes[0], 2);
    EXPECT_EQ(knight->secondaryTypes[1], -1);
    EXPECT_EQ(knight->frames[0], 41);
    EXPECT_EQ(knight->frames[1], 51);
    EXPECT_EQ(knight->description,
              "The Knight is an excellent melee specialist. However he doesn't know how to use ranged weapons...");
    EXPECT_EQ(Stats_Classes::getItemOb("jug")->killstreaks.first, "mirror");
    EXPECT_EQ(Stats_Classes::getItemOb("sni")->perkKinds.values[2], 2);
}

TEST_F(StatsClassesTest, ClassTraitsAndKillstreaksAreRowsOfThePerkTable) {
    for (const auto& row : Stats_Classes::itemAr) {
        // The class row stores only the keys. This ties each of them to a perk row of the right
        // type, so a trait key in a killstreak place would fail here.
        for (const std::string& trait : {row->traits.first, row->traits.second}) {
            EXPECT_EQ(Stats_Perks::getItemOb(trait)->type, Stats_Perks::typeTrait) << trait;
        }
        for (const std::string& streak : {row->killstreaks.first, row->killstreaks.second}) {
            EXPECT_EQ(Stats_Perks::getItemOb(streak)->type, Stats_Perks::typeStreak) << streak;
        }
    }
}

TEST_F(StatsClassesTest, MissingKeysAndBadIdsFallBackToTheEngineer) {
    const Stats_Classes* engineer = Stats_Classes::itemAr.front().get();
    // The engineer is row zero, so an empty key, an unknown key or a bad index still gives a
    // usable row. "knight" fails too: the lookup goes by the key "akq", not by the display name.
    EXPECT_EQ(Stats_Classes::getItemOb(""), engineer);
    EXPECT_EQ(Stats_Classes::getItemOb("knight"), engineer);
    EXPECT_EQ(Stats_Classes::getItemOb("med")->name, "Medic");
    EXPECT_EQ(Stats_Classes::getItemAt(8)->key, "akq");
    EXPECT_EQ(Stats_Classes::getItemAt(9), engineer);
    EXPECT_EQ(Stats_Classes::getItemAt(-1), engineer);
}

TEST_F(StatsClassesTest, KeyListsOfBotsAndVariants) {
    EXPECT_EQ(Stats_Classes::classesBasic, (std::vector<std::string>{"eng", "jug", "med", "gun"}));
    // "akq" stands in neither list, and the order is not that of the table: the four basic classes
    // come first.
    EXPECT_EQ(Stats_Classes::classesAll,
              (std::vector<std::string>{"eng", "jug", "med", "gun", "eli", "mer", "sni", "nin"}));
}

// Expected values for one class; each pair holds the stat at level 1 and at level 30.
struct ClassStats {
    const char* key;
    std::array<int, 2> health;
    std::array<int, 2> crit;
    std::array<int, 2> aim;
    std::array<int, 2> mobile;
    std::array<int, 2> aggro;
};

TEST_F(StatsClassesTest, StatsRunFromLevelOneToTheTopLevel) {
    // clang-format off
    const ClassStats expected[] = {
        {"eng", {85, 185},  {5, 18},  {4, 8}, {3, 7},  {2, 6}},
        {"eli", {90, 205},  {6, 20},  {3, 7}, {2, 6},  {3, 7}},
        {"jug", {130, 300}, {2, 10},  {1, 5}, {2, 6},  {2, 6}},
        {"mer", {105, 230}, {4, 15},  {2, 6}, {3, 7},  {5, 9}},
        {"sni", {70, 140},  {8, 30},  {5, 9}, {1, 4},  {1, 5}},
        {"nin", {75, 150},  {13, 40}, {2, 6}, {5, 9},  {3, 7}},
        {"med", {90, 195},  {3, 12},  {4, 8}, {1, 5},  {1, 4}},
        {"gun", {80, 160},  {18, 50}, {1, 4}, {4, 8},  {4, 8}},
        {"akq", {115, 255}, {0, 0},   {1, 1}, {5, 10}, {5, 10}},
    };
    // clang-format on
    for (const ClassStats& e : expected) {
        const std::pair<const char*, std::array<int, 2>> stats[] = {
            {"health", e.health}, {"crit", e.crit}, {"aim", e.aim}, {"mobile", e.mobile}, {"aggro", e.aggro}};
        for (const auto& [stat, ends] : stats) {
            EXPECT_FLOAT_EQ(Stats_Classes::getStat(1, e.key, stat), static_cast<float>(ends[0])) << e.key << stat;
            EXPECT_FLOAT_EQ(Stats_Classes::getStat(30, e.key, stat), static_cast<float>(ends[1])) << e.key << stat;
        }
    }
}

TEST_F(StatsClassesTest, StatsBetweenAndBeyondTheEnds) {
    EXPECT_NEAR(Stats_Classes::getStat(15, "eng", "crit"), 11.28f, 0.01f);
    // A stat is a straight line through its two ends. Crit for "eng" runs from 5 to 18 over 29
    // steps, so level 15 lies 14 steps up: 5 + 13 / 29 x 14 = 11.28.
    EXPECT_FLOAT_EQ(Stats_Classes::getStat(15, "eng", "crit"), 5.0f + 13.0f / 29.0f * 14.0f);
    // The line is not cut at level 30. One level more adds 170 / 29 to 300, which gives 305.86.
    EXPECT_NEAR(Stats_Classes::getStat(31, "jug", "health"), 305.86f, 0.01f);
    // An unknown class gives 0 here, unlike getItemOb, which falls back to the engineer. Unknown
    // stat names give 0 too, and the names are case-sensitive.
    EXPECT_FLOAT_EQ(Stats_Classes::getStat(30, "nobody", "health"), 0);
    EXPECT_FLOAT_EQ(Stats_Classes::getStat(30, "", "health"), 0);
    EXPECT_FLOAT_EQ(Stats_Classes::getStat(30, "jug", "armour"), 0);
    EXPECT_FLOAT_EQ(Stats_Classes::getStat(30, "jug", "Health"), 0);
}

TEST_F(StatsClassesTest, ArmourIsTheSameLineForEveryClass) {
    EXPECT_FLOAT_EQ(Stats_Classes::getArmor(1), 75);
    EXPECT_FLOAT_EQ(Stats_Classes::getArmor(30), 150);
    // The same straight line applies here: 75 points over 29 levels, so level 31 is 75 + 75 / 29 x
    // 30 = 152.59.
    EXPECT_NEAR(Stats_Classes::getArmor(31), 152.59f, 0.01f);
}

TEST_F(StatsClassesTest, ExperienceFormulas) {
    EXPECT_EQ(Stats_Classes::getUnitExp(1), 5);
    // 4 + 1.4 x level, with the fraction dropped: level 1 gives 5.4 and so 5, level 30 gives 46.
    EXPECT_EQ(Stats_Classes::getUnitExp(30), 46);
    EXPECT_EQ(Stats_Classes::getUnitExp(0), 4);
    EXPECT_EQ(Stats_Classes::getNextExp(1), 44);
    // The values fit 40 + 4.5 x level squared, with the fraction dropped: level 29 gives 3824.5
    // and so 3824. At a million the result is far beyond an int and is held at INT_MAX.
    EXPECT_EQ(Stats_Classes::getNextExp(29), 3824);
    EXPECT_EQ(Stats_Classes::getNextExp(0), 40);
    EXPECT_EQ(Stats_Classes::getNextExp(1000000), INT_MAX);
}

TEST_F(StatsClassesTest, ExperienceFormulasWorkInDoublePrecision) {
    // 1.4 x 85 is just below 119 in double but 119 in float; 33636442 has no
    // float of its own.
    EXPECT_EQ(Stats_Classes::getUnitExp(85), 122);
    // The same sum in single precision does reach 123, which shows that level 85 really tells the
    // two precisions apart.
    EXPECT_EQ(static_cast<int>(4 + 1.4f * 85), 123);
    // Above 2 to the power of 25 neighbouring floats are 4 apart, so a float calculation could not
    // return this number.
    EXPECT_EQ(Stats_Classes::getNextExp(2734), 33636442);
}

TEST_F(StatsClassesTest, DefaultWeaponIsTheFirstGunOfTheSlotType) {
    const auto primary = Stats_Classes::getDefaultWeapon("eng", "primary");
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->name, Stats_Guns::getTypeAr(3)->name);
    EXPECT_EQ(primary->level, 1);
    EXPECT_EQ(primary->rarity, 0);
    ASSERT_NE(primary->stats, nullptr);
    // Only the exact text "primary" selects the primary list. Anything else, even "Primary" or an
    // empty slot, is treated as the secondary.
    for (const char* slot : {"secondary", "", "Primary"}) {
        EXPECT_EQ(Stats_Classes::getDefaultWeapon("eng", slot)->name, "TAC 45") << slot;
    }
    EXPECT_EQ(Stats_Classes::getDefaultWeapon("akq", "secondary")->name, Stats_Guns::getTypeAr(2)->name);
    // An unknown class arms itself like the engineer, since the row lookup falls back to him.
    EXPECT_EQ(Stats_Classes::getDefaultWeapon("nobody", "primary")->name, primary->name);
}

TEST_F(StatsClassesTest, RandomWeaponDrawsAGunOfTheTypeAndARarityFromTheList) {
    srand48(7);
    // The entries are the rarities to draw from, not odds by position: 4 turns up in the results
    // although the last position is 3.
    const std::vector<int> weights{0, 0, 1, 4};
    std::set<std::string> names;
    std::set<int> rarities;
    for (int draw = 0; draw < 200; ++draw) {
        const auto gun = Stats_Classes::getRandomWeapon("sni", "primary", weights);
        EXPECT_EQ(Stats_Guns::getItemOb(gun->name)->type, 5);
        EXPECT_EQ(gun->level, 1);
        names.insert(gun->name);
        rarities.insert(gun->rarity);
    }
    // Type 5 has five rows, so 200 draws are expected to meet each of them.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(rarities, (std::set<int>{0, 1, 4}));
    // An empty list has nothing to draw from and gives rarity 0.
    EXPECT_EQ(Stats_Classes::getRandomWeapon("sni", "secondary", {})->rarity, 0);
}

class StatsClassesStatusTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The base fixture has to set up the engine before a label is created or the assets are
        // used.
        EngineFixture::SetUp();
        buildTables();
        useGameAssets();
        label = engine::Label::create();
        // A colour that none of the condition bands uses, so a band that failed to set its own
        // would show.
        label->setColor(engine::Color3B{1, 2, 3});
        hero.classKey = "gun";
    }


    std::string statusAt(int condition) {
        hero.condition = condition;
        return Stats_Classes::setActiveStatus(label, hero);
    }

    engine::Label* label = nullptr;
    UnitInfo hero;
};

TEST_F(StatsClassesStatusTest, ConditionBandsPickWordColourAndAnimation) {
    struct Band {
        int condition;
        const char* wordKey;
        engine::Color3B colour;
        const char* animation;
    };
    // Each band includes its upper end: 100 is still critical and 101 is tired, 200 is tired and
    // 201 injured. Values below zero stay in the lowest band.
    const Band bands[] = {
        {-5, "status0", {255, 51, 0}, "critical"},     {0, "status0", {255, 51, 0}, "critical"},
        {100, "status0", {255, 51, 0}, "critical"},    {101, "status100", {255, 202, 0}, "tired"},
        {200, "status100", {255, 202, 0}, "tired"},    {201, "status200", {255, 204, 51}, "injured"},
        {300, "status200", {255, 204, 51}, "injured"},
    };
    for (const Band& band : bands) {
        EXPECT_EQ(statusAt(band.condition), band.animation) << band.condition;
        // A missing text would be empty on both sides of the next comparison and pass unnoticed,
        // so the word is first required to exist.
        EXPECT_FALSE(UT::getConfStr("word", band.wordKey).empty()) << band.wordKey;
        EXPECT_EQ(label->getString(), UT::getConfStr("word", band.wordKey)) << band.condition;
        EXPECT_EQ(label->getColor(), band.colour) << band.condition;
    }
}

TEST_F(StatsClassesStatusTest, FitHeroClearsTheLabelAndShowsTheGunIdle) {
    // Puts the critical word and colour on the label first, so that the checks below can tell a
    // cleared text from one never set, and a kept colour from a reset one.
    statusAt(100);
    const engine::Color3B critical = label->getColor();
    // Above 300 the hero shows the idle pose of his primary gun. With none equipped that is the
    // first gun of his class's first primary type, which is 8 for "gun".
    EXPECT_EQ(statusAt(301), Stats_Guns::getTypeAr(8)->bodyIdle);
    EXPECT_EQ(statusAt(301), "idle_launcher");
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getColor(), critical);

    // The MK48's own record makes its copies idle as "idle"; the label
    // still comes from its table row.
    hero.primary = std::make_unique<GunInfo>("MK48", 1, 0, true);
    ASSERT_EQ(hero.primary->stats->bodyIdle, "idle");
    EXPECT_EQ(statusAt(400), "idle_undermount");
    // This gun has no stats copy at all, so the pose must be found by the gun's name and not
    // through its stats.
    hero.primary = std::make_unique<GunInfo>("MK48", 1, 0, false);
    EXPECT_EQ(statusAt(400), "idle_undermount");
    // A medic's default primary is the MK48 too.
    hero.primary.reset();
    hero.classKey = "med";
    EXPECT_EQ(statusAt(400), "idle_undermount");
}

// A preview figure whose condition animations differ in fade-in and loops.
std::shared_ptr<const engine::skeleton::ArmatureData> previewData() {
    auto data = std::make_shared<engine::skeleton::ArmatureData>();
    data->name = "Sprite/preview";
    struct Clip {
        const char* name;
        int playTimes;
        float fadeInTime;
    };
    // Loop counts and fade times differ from clip to clip, so a fixed setting used for all of them
    // could not satisfy the cases that read this data.
    for (const Clip& clip : {Clip{"critical", 0, 0.2f}, Clip{"tired", 3, 0}, Clip{"injured", 1, 0.1f},
                             Clip{"idle_launcher", 0, 0}}) {
        engine::skeleton::AnimationData animation;
        animation.name = clip.name;
        animation.duration = 12;
        animation.playTimes = clip.playTimes;
        animation.fadeInTime = clip.fadeInTime;
        data->animations.push_back(animation);
    }
    return data;
}

TEST_F(StatsClassesStatusTest, PlaysTheConditionAnimationOnTheArmatureWithItsOwnSettings) {
    engine::RefPtr<engine::skeleton::Armature> preview(engine::skeleton::Armature::create(previewData()));
    struct Band {
        int condition;
        const char* wordKey; // empty: the label is cleared
        const char* animation;
        int playTimes;
        bool fades;
    };
    const Band bands[] = {
        {50, "status0", "critical", 0, true},
        {150, "status100", "tired", 3, false},
        {250, "status200", "injured", 1, true},
        {350, "", "idle_launcher", 0, false},
    };
    for (const Band& band : bands) {
        hero.condition = band.condition;
        EXPECT_EQ(Stats_Classes::setActiveStatus(label, hero, preview.get()), band.animation);
        // A wordKey that starts with the end-of-text character is the empty marker, so no word is
        // looked up for the fit hero.
        const std::string word = *band.wordKey ? UT::getConfStr("word", band.wordKey) : "";
        EXPECT_EQ(label->getString(), word) << band.condition;
        // Fetched again for each band because every call starts another animation; a state kept
        // from the band before would describe the wrong one.
        const engine::skeleton::AnimationState* state = preview->getAnimation()->getLastAnimationState();
        ASSERT_NE(state, nullptr) << band.animation;
        EXPECT_EQ(state->getName(), band.animation);
        EXPECT_EQ(state->getPlayTimes(), band.playTimes) << band.animation;
        // A clip counts as fading in right after the start when its own fadeInTime is above zero:
        // 0.2 and 0.1 do, 0 does not.
        EXPECT_EQ(state->isFadingIn(), band.fades) << band.animation;
    }
}

TEST_F(StatsClassesStatusTest, AnArmatureWithoutTheAnimationOrNoArmatureOnlyFillsTheLabel) {
    std::vector<std::string> warnings;
    engine::Log::setSink([&warnings](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    // Created without data, this armature has no animations to find. The status is still returned
    // and the label filled; the failed start leaves no state and one warning.
    engine::RefPtr<engine::skeleton::Armature> empty(engine::skeleton::Armature::create(nullptr));
    hero.condition = 120;
    EXPECT_EQ(Stats_Classes::setActiveStatus(label, hero, empty.get()), "tired");
    EXPECT_EQ(label->getString(), UT::getConfStr("word", "status100"));
    EXPECT_EQ(empty->getAnimation()->getLastAnimationState(), nullptr);
    EXPECT_EQ(warnings.size(), 1u);

    hero.condition = 20;
    // No armature is a valid argument as well: nothing is played, and the name still comes back
    // for the caller to use.
    EXPECT_EQ(Stats_Classes::setActiveStatus(label, hero, nullptr), "critical");
    EXPECT_EQ(label->getString(), UT::getConfStr("word", "status0"));
}

TEST_F(StatsClassesStatusTest, WorksWithoutALabel) {
    hero.condition = 150;
    // The label is optional in both branches, the one that writes a word and the one that clears
    // it.
    EXPECT_EQ(Stats_Classes::setActiveStatus(nullptr, hero), "tired");
    hero.condition = 350;
    EXPECT_EQ(Stats_Classes::setActiveStatus(nullptr, hero), "idle_launcher");
}

} // namespace
