/*
 * Checks hold points, flags and the experience they earn on a bare battle, without running the
 * game loop. A test places fighters, calls capture() by hand once for each tick of standing on an
 * objective, and reads the owner, meter, carrier or score right after the call. The helpers enter
 * new objectives in the lists of FightLoading before starting them. Bots and the player take the
 * same path; playerControlled decides whether a capture also counts as a statistic and earns
 * experience.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ObjectiveFixture.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeHoldpoint.h"
#include "battle/ObjectiveExp.h"
#include "content/Stats_Classes.h"
#include "content/UnitInfo.h"
#include "fighters/TBulletExtra.h"

namespace {

class ObjectiveTest : public testsupport::ObjectiveFixture {
protected:
    // Both objectives are created at (100, 100), where most fighters are placed too, and onEnter()
    // is called directly to bring them into their starting state.
    NodeHoldpoint* holdpoint() {
        NodeHoldpoint* point = NodeHoldpoint::Create(100, 100);
        FightLoading::holdpoints.emplace_back(point);
        point->onEnter();
        return point;
    }

    // The flag of `team` at (100, 100), as the map reader makes it.
    NodeCtfFlag* flagOf(int team) {
        // The slot name joins a letter and the team number, here "k__2" for team 2. The team is
        // set before onEnter(), so the flag starts with its side known.
        NodeCtfFlag* flag = NodeCtfFlag::Create(game, "k__" + std::to_string(team), 100, 100);
        FightLoading::ctfflags.emplace_back(flag);
        flag->setTeam(team);
        flag->onEnter();
        return flag;
    }

    // Each call to capture() moves the meter by one step, so ticks is also the distance the meter
    // travels unless it reaches its floor or the point changes hands.
    static void stand(NodeHoldpoint* point, Unit* unit, int ticks) {
        for (int i = 0; i < ticks; ++i) point->capture(unit);
    }

    // The ring's index equals the owner: 0 neutral, 1 and 2 the teams. The result is -1 if none is
    // visible, and the highest index if several are.
    static int visibleRing(const NodeHoldpoint* point) {
        int shown = -1;
        for (std::size_t i = 0; i < point->rolls.size(); ++i)
            if (point->rolls[i]->isVisible()) shown = static_cast<int>(i);
        return shown;
    }

    // Being home takes three things together: nobody carries the flag, it is drawn, and its ring
    // plays in a loop. A taken flag fails all three.
    static bool atHome(const NodeCtfFlag* flag) {
        return !flag->carrier && flag->display->isVisible() && loops(flag->roll);
    }
};

// ---- hold points ----

TEST_F(ObjectiveTest, APointStartsNeutralWithItsFlagDownAndTheNeutralRingShown) {
    NodeHoldpoint* point = holdpoint();
    EXPECT_EQ(point->owner, 0);
    EXPECT_FLOAT_EQ(point->meter, -65);
    // The flag's height mirrors the meter: -65 goes with 35, and -15 after a capture goes with
    // -15. Both pairs fit -30 minus the meter.
    EXPECT_FLOAT_EQ(point->flag->getPositionY(), 35);
    EXPECT_EQ(visibleRing(point), 0);
    EXPECT_EQ(point->getPosition(), engine::Vec2(100, 100));
    for (auto* ring : point->rolls) EXPECT_TRUE(loops(ring));
}

TEST_F(ObjectiveTest, OneEnemyNeedsFiftyFiveTicksToTakeANeutralPoint) {
    NodeHoldpoint* point = holdpoint();
    AI* taker = fighterAt(100, 100, 2);
    // From -65 one step a tick gives -11 after 54 ticks. The next step reaches -10, where the
    // point changes hands and the meter is set back to -15 at once, so -10 itself is never seen
    // here.
    stand(point, taker, 54);
    EXPECT_FLOAT_EQ(point->meter, -11);
    EXPECT_EQ(point->owner, 0);
    EXPECT_EQ(point->capturer, nullptr);

    point->capture(taker);
    EXPECT_EQ(point->owner, 2);
    EXPECT_FLOAT_EQ(point->meter, -15);
    EXPECT_EQ(point->capturer, taker);
    EXPECT_FLOAT_EQ(point->flag->getPositionY(), -15);
    EXPECT_EQ(visibleRing(point), 2);
    // A bot's capture is no statistic of the player's.
    EXPECT_EQ(taker->score->holdpointCaptures, 0);
    EXPECT_EQ(taker->info->matchExp, 0);
}

TEST_F(ObjectiveTest, AJustTakenPointChangesHandsAfterFiveEnemyTicks) {
    NodeHoldpoint* point = holdpoint();
    AI* first = fighterAt(100, 100, 2);
    AI* second = fighterAt(100, 100, 1);
    stand(point, first, 55);
    // The capture left the meter at -15, so four enemy ticks bring it to -11 and the fifth to the
    // limit of -10.
    stand(point, second, 4);
    EXPECT_EQ(point->owner, 2);
    point->capture(second);
    EXPECT_EQ(point->owner, 1);
    EXPECT_EQ(point->capturer, second);
    EXPECT_EQ(visibleRing(point), 1);
}

TEST_F(ObjectiveTest, TheOwnersStandingPushTheMeterDownToItsFloorOnly) {
    NodeHoldpoint* point = holdpoint();
    AI* owner = fighterAt(100, 100, 2);
    stand(point, owner, 55);
    // From -15 the first 50 ticks reach the floor of -65 and the other 50 change nothing.
    stand(point, owner, 100);
    EXPECT_FLOAT_EQ(point->meter, -65);
    EXPECT_FLOAT_EQ(point->flag->getPositionY(), 35);
    EXPECT_EQ(point->owner, 2);
}

TEST_F(ObjectiveTest, AnOwnerAndAnEnemyTogetherHoldTheMeterExceptAtTheFloor) {
    NodeHoldpoint* point = holdpoint();
    AI* owner = fighterAt(100, 100, 2);
    AI* enemy = fighterAt(100, 100, 1);
    stand(point, owner, 55);
    point->capture(owner);
    point->capture(enemy);
    EXPECT_FLOAT_EQ(point->meter, -15);

    // The order within a tick matters at the floor. If the owner comes first his step is lost and
    // the enemy's brings -64; if the enemy comes first, the owner takes the step back to -65.
    point->meter = -65;
    point->capture(owner);
    point->capture(enemy);
    EXPECT_FLOAT_EQ(point->meter, -64);
    point->meter = -65;
    point->capture(enemy);
    point->capture(owner);
    EXPECT_FLOAT_EQ(point->meter, -65);
}

TEST_F(ObjectiveTest, ThePlayersCaptureCountsAndEarnsExperience) {
    // No battle start fills in the opposing side here, so its level and count are set by hand
    // before the capture reads them.
    game->opposingLevel = 5;
    game->opposingCount = 3;
    NodeHoldpoint* point = holdpoint();
    AI* player = fighterAt(100, 100, 1);
    player->playerControlled = true;
    stand(point, player, 55);
    EXPECT_EQ(player->score->holdpointCaptures, 1);
    // The lower of 22 (level 13) and 11 (level 5), times 3 x 0.4.
    EXPECT_FLOAT_EQ(player->info->matchExp, 13);
    EXPECT_FLOAT_EQ(player->info->matchGold, 13);
}

// ---- the objective experience ----

TEST_F(ObjectiveTest, ObjectiveExperienceTakesTheLowerLevelTimesTheOpposingCount) {
    // The fighter's own level counts three higher than it is, and the lower of the two levels sets
    // the base. In the case {2, 20, 1} level 2 counts as 5 with a base of 11, and 11 x 1 x 0.4 =
    // 4.4 is cut to 4.
    struct Case {
        int ownLevel;
        int opposingLevel;
        int opposingCount;
        double share;
        int expected;
    };
    const Case cases[] = {
        {10, 5, 3, ObjectiveExp::holdpointShare, 13}, {10, 5, 3, ObjectiveExp::flagShare, 23},
        {2, 20, 1, ObjectiveExp::holdpointShare, 4},  {2, 20, 4, ObjectiveExp::flagShare, 30},
        {0, 3, 1, ObjectiveExp::flagShare, 5},
    };
    for (const Case& c : cases) {
        AI* fighter = fighterAt(0, 0, 1, c.ownLevel);
        game->opposingLevel = c.opposingLevel;
        game->opposingCount = c.opposingCount;
        EXPECT_EQ(ObjectiveExp::amount(*game, *fighter, c.share), c.expected)
            << c.ownLevel << " " << c.opposingLevel << " " << c.opposingCount;
    }
}

// ---- flags ----

TEST_F(ObjectiveTest, TheSlotNameGivesTheLetterAndTheFlagStandsOnTheBackLayer) {
    NodeCtfFlag* flag = flagOf(2);
    EXPECT_EQ(flag->name, "k");
    EXPECT_EQ(flag->team, 2);
    EXPECT_EQ(flag->getParent(), arena->backLayer);
    EXPECT_EQ(flag->getLocalZOrder(), 2);
    EXPECT_EQ(flag->display->getAnimation()->getLastAnimationName(), "flag2");
    EXPECT_EQ(flag->display->getPosition(), engine::Vec2(0, 30));
    EXPECT_TRUE(atHome(flag));
}

TEST_F(ObjectiveTest, AnEnemyTakesAFlagAtHomeAndIsSeenAtOnce) {
    NodeCtfFlag* flag = flagOf(1);
    AI* taker = fighterAt(100, 100, 2);
    // Begins hidden, so that the drop to 0 can be put down to taking the flag.
    taker->status->stealthLevel = 1;
    flag->capture(taker);
    EXPECT_EQ(flag->carrier, taker);
    EXPECT_EQ(taker->carriedFlag, flag);
    EXPECT_FLOAT_EQ(taker->status->stealthLevel, 0);
    EXPECT_FALSE(flag->display->isVisible());
    EXPECT_FALSE(flag->roll->getAnimation()->isPlaying());

    // A second enemy and the flag's own side touching it change nothing.
    AI* otherEnemy = fighterAt(100, 100, 2);
    // The defender carries nothing, so touching his own side's flag spot neither frees the flag
    // nor scores.
    AI* defender = fighterAt(100, 100, 1);
    flag->capture(otherEnemy);
    flag->capture(defender);
    EXPECT_EQ(flag->carrier, taker);
    EXPECT_EQ(otherEnemy->carriedFlag, nullptr);
    EXPECT_EQ(defender->carriedFlag, nullptr);
    EXPECT_EQ(defender->matchScore, 0);
}

TEST_F(ObjectiveTest, ACarrierScoresAtHisOwnFlagEvenWhileItIsAway) {
    NodeCtfFlag* blue = flagOf(1);
    NodeCtfFlag* orange = flagOf(2);
    AI* blueRunner = fighterAt(100, 100, 1);
    AI* orangeRunner = fighterAt(100, 100, 2);
    orange->capture(blueRunner);
    // Now both flags are away. The blue runner still scores at the blue spot: the orange flag he
    // brought goes home, while the blue one stays with its carrier.
    blue->capture(orangeRunner);

    blue->capture(blueRunner);
    EXPECT_EQ(blueRunner->matchScore, 1);
    EXPECT_EQ(blueRunner->carriedFlag, nullptr);
    EXPECT_TRUE(atHome(orange));
    EXPECT_EQ(blue->carrier, orangeRunner);
    // A bot's capture is no statistic of the player's.
    EXPECT_EQ(blueRunner->score->flagCaptures, 0);
}

TEST_F(ObjectiveTest, AFlagScoreCountsAtOnceForItsSidesTotal) {
    // These settings are static and outlive the test, so they are saved here and written back at
    // the end.
    const std::string savedMode = MatchSettings::useMode;
    const int savedScore = MatchSettings::useScore;
    const bool savedTeams = MatchSettings::useTeams;
    MatchSettings::useMode = "ctf";
    MatchSettings::useScore = 3;
    MatchSettings::useTeams = true;
    NodeCtfFlag* blue = flagOf(1);
    NodeCtfFlag* orange = flagOf(2);
    AI* runner = fighterAt(100, 100, 1);
    fighterAt(300, 100, 2);
    game->player = runner;
    // Mode, score limit and player are in place before the rules are built and initialised. The
    // rules are then dropped before the settings are restored.
    game->matchRules = std::make_unique<MatchSettings>(game);
    game->matchRules->Init();
    orange->capture(runner);
    blue->capture(runner);
    // The score is read straight after capture() with no tick in between, so the flag itself has
    // to pass it on to the HUD.
    EXPECT_EQ(game->hud->leftScore, 1);
    EXPECT_EQ(game->hud->rightScore, 0);
    game->matchRules.reset();
    game->player = nullptr;
    MatchSettings::useMode = savedMode;
    MatchSettings::useScore = savedScore;
    MatchSettings::useTeams = savedTeams;
}

TEST_F(ObjectiveTest, ThePlayersFlagCountsAndEarnsExperience) {
    game->opposingLevel = 5;
    game->opposingCount = 3;
    NodeCtfFlag* blue = flagOf(1);
    NodeCtfFlag* orange = flagOf(2);
    AI* player = fighterAt(100, 100, 1);
    player->playerControlled = true;
    orange->capture(player);
    blue->capture(player);
    EXPECT_EQ(player->score->flagCaptures, 1);
    EXPECT_EQ(player->matchScore, 1);
    // Level 10 against level 5 with three opponents is the second case of the table above, hence
    // 23 again.
    EXPECT_FLOAT_EQ(player->info->matchExp, 23);
}

TEST_F(ObjectiveTest, AKilledCarrierSendsTheFlagHomeInTheSameTick) {
    NodeCtfFlag* flag = flagOf(1);
    AI* carrier = fighterAt(100, 100, 2);
    AI* killer = fighterAt(300, 100, 1);
    flag->capture(carrier);
    TBulletExtra shot;
    // No tick runs between the death and the checks, so die() itself must release the flag and
    // clear both links, the flag's carrier and the fighter's carriedFlag.
    carrier->die(killer, nullptr, &shot);
    EXPECT_TRUE(atHome(flag));
    EXPECT_EQ(carrier->carriedFlag, nullptr);

    // A fresh enemy can take the flag right away, which shows that no trace of the dead carrier
    // blocks it.
    AI* next = fighterAt(100, 100, 2);
    flag->capture(next);
    EXPECT_EQ(flag->carrier, next);
}

} // namespace
