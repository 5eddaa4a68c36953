/*
 * Checks how kills, suicides, team kills and deaths change a fighter's score in each match mode,
 * and how kills charge a killstreak. The fixture starts a battle and remembers the score limit; a
 * test then sets MatchSettings, fills a unit record, turns it into a fighter and drives that
 * fighter's Score, reading results from both objects. Mode, limit and record must be ready before
 * the fighter is added, because lives and the match score are already filled in when it comes
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/Score.h"
#include "content/Stats_Perks.h"
#include "content/TExtra.h"
#include "content/UnitInfo.h"
#include "fighters/UnitFixture.h"

namespace {

constexpr engine::Color4B kAir{0, 0, 0, 0};

using Skills = std::vector<std::pair<const char*, float>>;

class ScoreTest : public testsupport::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // The limit is shared by the whole process, so without this copy one test's limit would
        // leak into the next.
        savedScore_ = MatchSettings::useScore;
        Stats_Perks::Init();
        battleOn(kAir);
    }

    void TearDown() override {
        MatchSettings::useScore = savedScore_;
        UnitFixture::TearDown();
    }

    // A fighter of `mode` with the killstreak `key` and the skills in force.
    AI* fighterIn(const std::string& mode, const std::string& key = "dualtur", const Skills& skills = {}) {
        MatchSettings::useMode = mode;
        UnitInfo& record = newRecord();
        record.killstreak = key;
        for (const auto& [name, value] : skills) record.activeSkills.setSkill(name, value);
        AI* fighter = addFighterOf(record);
        fighter->setPosition(100, 100);
        return fighter;
    }

    std::size_t particleCount() const { return game->particles.size(); }

private:
    int savedScore_ = 0;
};

struct ModeCase {
    const char* mode;
    int matchScore;
    bool out;
};

// Three kills, a suicide, a team kill and then a death, with five lives.
TEST_F(ScoreTest, EachModeScoresItsOwnWay) {
    const std::vector<ModeCase> cases{
        {"dm", 1, false},  {"gg", 1, false},  {"tgg", 1, false}, {"tdm", 1, false},
        {"one", 1, false}, {"zom", 1, false}, {"elim", 5, true}, {"telim", 0, false},
        {"dom", 0, false}, {"ctf", 0, false},
    };
    for (const ModeCase& c : cases) {
        MatchSettings::useScore = 5;
        AI* fighter = fighterIn(c.mode);
        Score& score = *fighter->score;
        // In the modes that expect 1, these kills bring 3 and the events after them take away 2 in
        // all.
        for (int i = 0; i < 3; ++i) score.addKill();
        score.addSuicide();
        score.addBetrayal();
        score.addDeath();
        EXPECT_EQ(fighter->matchScore, c.matchScore) << c.mode;
        EXPECT_EQ(fighter->eliminated, c.out) << c.mode;
        EXPECT_EQ(score.deaths, 1) << c.mode;
    }
}

TEST_F(ScoreTest, LivesStartAtTheLimitAndShowAtOnceInElim) {
    MatchSettings::useScore = 3;
    AI* elim = fighterIn("elim");
    EXPECT_EQ(elim->score->lives, 3);
    // Elim shows its three lives as the match score before anything has happened, while team elim
    // holds them in lives alone.
    EXPECT_EQ(elim->matchScore, 3);
    AI* teamElim = fighterIn("telim");
    EXPECT_EQ(teamElim->score->lives, 3);
    EXPECT_EQ(teamElim->matchScore, 0);
    EXPECT_EQ(fighterIn("tdm")->score->lives, 0);
}

TEST_F(ScoreTest, TeamElimOutAtTheDeathThatEndsTheLives) {
    MatchSettings::useScore = 2;
    AI* fighter = fighterIn("telim");
    // From two lives the first death leaves one and the second leaves 0, which puts the fighter
    // out. The count is not clamped, so a third death gives -1.
    fighter->score->addDeath();
    EXPECT_FALSE(fighter->eliminated);
    fighter->score->addDeath();
    EXPECT_TRUE(fighter->eliminated);
    EXPECT_EQ(fighter->score->lives, 0);
    fighter->score->addDeath();
    EXPECT_EQ(fighter->score->lives, -1);
}

TEST_F(ScoreTest, ASuicideCanTakeTheScoreBelowZero) {
    AI* fighter = fighterIn("dm");
    fighter->score->addSuicide();
    EXPECT_EQ(fighter->matchScore, -1);
}

TEST_F(ScoreTest, StartKillsAreTruncated) {
    // These steps are written out because fighterIn would add the fighter before the extra could
    // be attached, too late for its start kills. 2.7 is cut to 2, where rounding would give 3.
    MatchSettings::useMode = "tdm";
    UnitInfo& record = newRecord();
    TExtra extra;
    extra.startKills = 2.7f;
    record.attachExtra(&extra);
    AI* fighter = addFighterOf(record);
    EXPECT_EQ(fighter->score->kills, 2);
    EXPECT_EQ(fighter->matchScore, 2);
}

struct StreakCase {
    Skills skills;
    int pointsPerKill;
};

TEST_F(ScoreTest, StreakFactorsApplyInOrderAndTruncateEachStep) {
    // A kill starts as 1 point. The pair of streak_ 2 and streak0 0.8 shows both rules: 1 times
    // 0.8 is cut to 0 and doubling keeps it 0, though the case lists the doubling first. Doubling
    // first, or cutting only at the end, would give 1.
    const std::vector<StreakCase> cases{
        {{}, 1},
        {{{"streak0", 0.8f}}, 0},
        {{{"streak1", 1.2f}}, 1},
        {{{"streak2", 0.5f}}, 0},
        {{{"streak_", 2}, {"streak__", 3}}, 6},
        {{{"streak_", 2}, {"streak0", 0.8f}}, 0},
        {{{"streak1", 1.2f}, {"streak_", 2}}, 2},
    };
    for (const StreakCase& c : cases) {
        AI* fighter = fighterIn("tdm", "firebeam", c.skills);
        fighter->score->addKill();
        EXPECT_EQ(fighter->score->streakPoints, c.pointsPerKill) << c.skills.size();
    }
}

TEST_F(ScoreTest, NoKillstreakGainsNoPoints) {
    AI* fighter = fighterIn("tdm", "");
    for (int i = 0; i < 5; ++i) fighter->score->addKill();
    EXPECT_EQ(fighter->score->streakPoints, 0);
    EXPECT_FALSE(fighter->score->streakReady());
}

TEST_F(ScoreTest, ReadinessAtTheCostIsAnnouncedOnce) {
    AI* fighter = fighterIn("tdm");
    Score& score = *fighter->score;
    score.addKill();
    score.addKill();
    EXPECT_FALSE(score.streakReady());
    // Counted one kill short of the cost, so the two new particles belong to the kill that makes
    // the streak ready. The fourth kill adds neither a point nor a particle, yet still counts as a
    // kill.
    const std::size_t before = particleCount();
    score.addKill();
    EXPECT_TRUE(score.streakReady());
    EXPECT_EQ(score.streakPoints, 3);
    EXPECT_EQ(particleCount(), before + 2);
    score.addKill();
    EXPECT_EQ(score.streakPoints, 3);
    EXPECT_EQ(particleCount(), before + 2);
    EXPECT_EQ(score.kills, 4);
}

TEST_F(ScoreTest, ARunningStreakIsNotReadyAndKillsStillCount) {
    AI* fighter = fighterIn("tdm");
    Score& score = *fighter->score;
    score.streakPoints = 3;
    EXPECT_TRUE(score.streakReady());
    // The same 3 points stop being ready once the timer runs. Points are held back only while the
    // streak is ready, so the next kill lifts them to 4.
    fighter->streakTimer = 10;
    EXPECT_FALSE(score.streakReady());
    score.addKill();
    EXPECT_EQ(score.streakPoints, 4);
}

// Four points would pass the cost of 3, but the dead are not ready.
TEST_F(ScoreTest, DeathDropsThePointsUnlessMuscleMemory) {
    // A streak2 of 0 counts as not having the skill. With 0.5 all 4 points stay, since the factor
    // is not applied to what is kept.
    for (const float streak2 : {0.0f, 0.5f}) {
        AI* fighter = fighterIn("tdm", "dualtur", {{"streak2", streak2}});
        fighter->score->streakPoints = 4;
        fighter->die(fighter, nullptr, nullptr);
        EXPECT_EQ(fighter->score->streakPoints, streak2 != 0 ? 4 : 0) << streak2;
        EXPECT_FALSE(fighter->score->streakReady());
    }
}

} // namespace
