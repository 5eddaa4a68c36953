/*
 * Checks which weapon name Stats_Misc::getGunGameWeapon gives for a step of the gun game. The
 * function is passed only the step. The ladder itself comes from global state: the rule text in
 * MatchSettings::useExtra, the limit in MatchSettings::useScore and, for a rung tested under
 * limits 15 and 25, the entries of gVar::stages. The tests set these through the fixture before
 * they ask, and the fixture puts the old values back afterwards, so no test depends on what ran
 * before it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "battle/MatchSettings.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/TMissionExtra.h"
#include "core/gVar.h"

namespace {

class GunGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Stats_Guns::Init(); }

    void SetUp() override {
        // These globals outlive the test, and useExtra is about to point at a member of this
        // fixture object. Without the restore in TearDown it would dangle as soon as the fixture
        // is destroyed.
        savedExtra = MatchSettings::useExtra;
        savedScore = MatchSettings::useScore;
        savedStages = gVar::stages;
        MatchSettings::useExtra = &extra;
        openStages(1);
    }

    void TearDown() override {
        MatchSettings::useExtra = savedExtra;
        MatchSettings::useScore = savedScore;
        gVar::stages = savedStages;
    }

    void play(const std::string& ladder, int scoreLimit) {
        extra.ladder = ladder;
        MatchSettings::useScore = scoreLimit;
    }

    // Marks the first count stages with 0 and the rest with -1, which counts as not open. The loop
    // is bounded by stageCount, so a count beyond the array simply opens every stage.
    static void openStages(int count) {
        for (int stage = 0; stage < gVar::stageCount; ++stage) gVar::stages[stage] = stage < count ? 0 : -1;
    }

    static std::vector<std::string> rungs(int count) {
        std::vector<std::string> names;
        for (int step = 0; step < count; ++step) names.push_back(Stats_Misc::getGunGameWeapon(step));
        return names;
    }

    TMissionExtra extra;
    TMissionExtra* savedExtra = nullptr;
    int savedScore = 0;
    gVar::Row<int, gVar::stageCount> savedStages{};
};

TEST_F(GunGameTest, EachLadderLengthAndEnds) {
    struct Case {
        const char* rule;
        int scoreLimit;
        std::size_t length;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"rocket", 20, 20, "$Desert Eagle", "$Axe"},
        {"reverse", 25, 25, "$Shuriken", "$Knife"},
        {"", 10, 10, "P99", "M202"},
        {"", 15, 15, "P99", "Rail Gun"},
        {"", 25, 25, "Crossbow", "Rail Gun"},
        {"", 50, 50, "TAC 45", "Rail Gun"},
        {"", 75, 75, "TAC 45", "Knife"},
    };
    for (const Case& c : cases) {
        play(c.rule, c.scoreLimit);
        for (int step = 0; step < static_cast<int>(c.length); ++step) {
            ASSERT_FALSE(Stats_Misc::getGunGameWeapon(step).empty()) << c.rule << c.scoreLimit << " " << step;
        }
        EXPECT_EQ(Stats_Misc::getGunGameWeapon(0), c.first) << c.rule << c.scoreLimit;
        EXPECT_EQ(Stats_Misc::getGunGameWeapon(static_cast<int>(c.length) - 1), c.last) << c.rule << c.scoreLimit;
        // Steps past the end repeat the last rung, so a ladder one rung too short would pass the
        // check above: with nine rungs, step 9 would still answer "M202". Asking that the rung
        // before the last differs rules this out.
        EXPECT_NE(Stats_Misc::getGunGameWeapon(static_cast<int>(c.length) - 2), c.last) << c.rule << c.scoreLimit;
        EXPECT_EQ(Stats_Misc::getGunGameWeapon(static_cast<int>(c.length)), c.last) << c.rule << c.scoreLimit;
    }
}

TEST_F(GunGameTest, EveryRungIsAGunOfTheTable) {
    const std::pair<const char*, int> ladders[] = {{"rocket", 20}, {"reverse", 25}, {"", 10}, {"", 15},
                                                   {"", 25},       {"", 50},        {"", 75}};
    // One and eleven open stages lie on either side of the switch in the variable rung, so both of
    // its weapons are looked up.
    for (const int stages : {1, 11}) {
        openStages(stages);
        for (const auto& [rule, scoreLimit] : ladders) {
            play(rule, scoreLimit);
            for (int step = 0; step < 75; ++step) {
                std::string name = Stats_Misc::getGunGameWeapon(step);
                // The leading $ is not part of the table's names. getItemOb answers an unknown
                // name with row zero, so comparing the returned name with the requested one is
                // what exposes a misspelt rung.
                if (name.front() == '$') name.erase(0, 1);
                EXPECT_EQ(Stats_Guns::getItemOb(name)->name, name) << rule << scoreLimit << " " << step;
            }
        }
    }
}

TEST_F(GunGameTest, RocketLadderWalksItsTwentyRungs) {
    play("rocket", 20);
    const std::vector<std::string> expected{"$Desert Eagle", "Flak Cannon",    "Flame Thrower", "Laser Cutter", "MK32",
                                            "GL06",          "SMAWG",          "Panzer",        "M202",         "Betsy",
                                            "$Flak Cannon",  "$Flame Thrower", "$Laser Cutter", "$MK32",        "$GL06",
                                            "$SMAWG",        "$Panzer",        "$M202",         "$Betsy",       "$Axe"};
    EXPECT_EQ(rungs(20), expected);
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(25), "$Axe");
}

TEST_F(GunGameTest, RulesTakePrecedenceOverTheScoreLimit) {
    play("rocket", 75);
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(0), "$Desert Eagle");
    play("reverse", 10);
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(24), "$Knife");
    // Rules match by exact case. "ROCKET" and "other" are no rules, so the limit decides: 10 ends
    // on "M202" at step 9, and 75 ends on "Knife" at step 74.
    play("ROCKET", 10);
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(9), "M202");
    play("other", 75);
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(74), "Knife");
}

TEST_F(GunGameTest, ProgressRungFollowsTheOpenStagesAtTheCall) {
    struct Case {
        int scoreLimit;
        int rung;
    };
    for (const Case c : {Case{15, 12}, Case{25, 18}}) {
        play("", c.scoreLimit);
        // play is not repeated after the stages change, so the lookup has to read them on each
        // call. The weapon switches between 10 and 11 open stages.
        openStages(4);
        EXPECT_EQ(Stats_Misc::getGunGameWeapon(c.rung), "Stun Baton") << c.scoreLimit;
        openStages(10);
        EXPECT_EQ(Stats_Misc::getGunGameWeapon(c.rung), "Stun Baton") << c.scoreLimit;
        openStages(11);
        EXPECT_EQ(Stats_Misc::getGunGameWeapon(c.rung), "GL06") << c.scoreLimit;
        openStages(60);
        EXPECT_EQ(Stats_Misc::getGunGameWeapon(c.rung), "GL06") << c.scoreLimit;
    }
}

TEST_F(GunGameTest, StepsOutsideTheLadderStayOnTheLastRung) {
    play("", 75);
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(74), "Knife");
    // A negative step goes to the last rung, not to the first.
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(-1), "Knife");
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(INT_MIN), "Knife");
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(INT_MAX), "Knife");
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(73), "Axe");
}

TEST_F(GunGameTest, ALimitWithoutALadderPlaysTheShortestThatLasts) {
    struct Case {
        int scoreLimit;
        const char* first;
        const char* last;
    };
    // The limit takes the shortest ladder that is not below it: 20 plays the 25 rungs, 30 the 50
    // and 60 the 75. Zero and negative limits get the ten-rung ladder, and 80, above them all,
    // gets the longest.
    const Case cases[] = {
        {0, "P99", "M202"},         {-5, "P99", "M202"},     {20, "Crossbow", "Rail Gun"},
        {30, "TAC 45", "Rail Gun"}, {60, "TAC 45", "Knife"}, {80, "TAC 45", "Knife"},
    };
    for (const Case& c : cases) {
        play("", c.scoreLimit);
        EXPECT_EQ(Stats_Misc::getGunGameWeapon(0), c.first) << c.scoreLimit;
        // Step -1 reaches the last rung without the case having to state the ladder's length.
        EXPECT_EQ(Stats_Misc::getGunGameWeapon(-1), c.last) << c.scoreLimit;
    }
}

TEST_F(GunGameTest, WithoutMissionRulesTheScoreLimitChooses) {
    MatchSettings::useExtra = nullptr;
    MatchSettings::useScore = 10;
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(0), "P99");
    EXPECT_EQ(Stats_Misc::getGunGameWeapon(9), "M202");
}

} // namespace
