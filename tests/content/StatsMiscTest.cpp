/*
 * Checks the small rule functions of Stats_Misc: start score and team flag of a game mode, the
 * factor of a modifier, and the level a stage requires. They are called with plain values and need
 * no set-up; unknown input yields a neutral result, 0 or a factor of 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Stats_Misc.h"

namespace {

TEST(StatsMiscTest, ModeRules) {
    struct Case {
        const char* mode;
        int score;
        int teams;
    };
    // An unknown mode gives 0 for both values. The team flag alone can't reveal it, since dm and
    // other solo modes have 0 there as well; a start score of 0 can.
    const Case cases[] = {
        {"dm", 10, 0},   {"tdm", 25, 1}, {"elim", 5, 0}, {"telim", 5, 1}, {"ctf", 3, 1},
        {"dom", 80, 1},  {"one", 10, 0}, {"zom", 10, 0}, {"gg", 15, 0},   {"tgg", 25, 1},
        {"DM", 0, 0},    {"", 0, 0},     {"ffa", 0, 0},  {"tdm ", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Stats_Misc::getGameModeStartscore(c.mode), c.score) << '"' << c.mode << '"';
        EXPECT_EQ(Stats_Misc::getGameModeTeams(c.mode), c.teams) << '"' << c.mode << '"';
    }
}

TEST(StatsMiscTest, ModifierFactors) {
    struct Case {
        const char* modifier;
        float factor;
    };
    const Case cases[] = {{"none", 1.0f},    {"kelm", 1.0f}, {"clips", 0.4f}, {"ammo", 0.2f},
                          {"party", 0.7f},   {"bodypop", 1.0f}, {"", 1.0f},   {"other", 1.0f}};
    for (const Case& c : cases) EXPECT_EQ(Stats_Misc::getModexpmod(c.modifier), c.factor) << c.modifier;
}

TEST(StatsMiscTest, LevelReqAtDifficultyOne) {
    const int expected[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4};
    // The expected values are (stage + 1) x 0.3 rounded up: stage 2 gives 0.9 and so 1, stage 3
    // gives 1.2 and so 2.
    for (int stage = 0; stage <= 12; ++stage) EXPECT_EQ(Stats_Misc::getLevelReq(stage, 1), expected[stage]) << stage;
    EXPECT_EQ(Stats_Misc::getLevelReq(59, 1), 18);
    EXPECT_EQ(Stats_Misc::getLevelReq(60, 1), 19);
}

TEST(StatsMiscTest, LevelReqExactProductsDoNotRoundUp) {
    // (stage + 1) x 0.3 in double is exactly 3, 6 ... 18 here; in float
    // 50 x 0.3 comes out above 15 and would give 16.
    const int stages[] = {9, 19, 29, 39, 49, 59};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Stats_Misc::getLevelReq(stages[i], 1), 3 * (i + 1)) << stages[i];
}

TEST(StatsMiscTest, LevelReqAtOtherDifficulties) {
    // Difficulty 2 adds 10 to the value for difficulty 1, difficulty 3 is a flat 30, and a
    // difficulty outside 1 to 3 gives 0.
    for (int stage = 0; stage <= 60; ++stage) {
        EXPECT_EQ(Stats_Misc::getLevelReq(stage, 2), Stats_Misc::getLevelReq(stage, 1) + 10) << stage;
        EXPECT_EQ(Stats_Misc::getLevelReq(stage, 3), 30) << stage;
        EXPECT_EQ(Stats_Misc::getLevelReq(stage, 0), 0) << stage;
        EXPECT_EQ(Stats_Misc::getLevelReq(stage, 4), 0) << stage;
    }
    EXPECT_EQ(Stats_Misc::getLevelReq(0, -1), 0);
}

} // namespace
