/*
 * Checks the fighter controller by poking a battle's state directly, calling one input handler or
 * one EnterFrame, and reading back what changed. The input tests go through handleOnShoot,
 * KeyDown, KeyUp, MouseDown and MouseUp; the rest follow countdowns, freezing and aiming across
 * single ticks. The battle is shared state: game, aimer, HUD and arena are reached through the
 * fixture's game pointer, and a static advert flag outlives a battle. A test picks its fighters
 * first, then calls startedBattle, then sets up conditions, because the fighter pointers are null
 * until the battle exists. Many tests lift one blocking condition before setting the next, so that
 * a failure points at a single rule.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/Aimer.h"
#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Guns.h"
#include "content/UnitInfo.h"
#include "core/Deposit.h"
#include "fighters/AI.h"
#include "fighters/TBulletExtra.h"

namespace {

// A battle on the generated "construction" map, entered but not ticking:
// the tests call the controller themselves.
class AITest : public testsupport::BattleFixture {
protected:
    // The list gives one team number per unit, in unit order. A test that wants other teams has to
    // call setFighters again before startedBattle, which reads the units the new game was built
    // with.
    void SetUp() override {
        BattleFixture::SetUp();
        setFighters({1, 1, 2});
    }

    void TearDown() override {
        // The flag is static, so without this a test that stops before the player's tick uses it
        // up would shorten a countdown in a later test.
        Deposit::respawnAdFlag = 0;
        BattleFixture::TearDown();
    }

    // The player is units[0], its team mate units[1], the enemy units[2].
    Game* startedBattle() {
        game = Game::create();
        game->startGame();
        scene->addChild(game);
        player = game->units.at(0);
        mate = game->units.at(1);
        enemy = game->units.at(2);
        // A running spawn guard makes KeyDown ignore keys, so it is cleared here for everyone; a
        // test about the guard sets it again itself.
        for (AI* fighter : game->units) fighter->status->spawnGuard = 0;
        return game;
    }

    // Dead by its own hand, with the countdown at `ticks`.
    static void killWithTimer(AI& fighter, int ticks) {
        // The timer is written after die(), so the given count replaces whatever the death left
        // there. The ASSERT returns from this helper alone: if the fighter survived, the calling
        // test still runs on, with the timer untouched.
        TBulletExtra shot;
        fighter.die(&fighter, Stats_Guns::getItemOb("env"), &shot);
        ASSERT_TRUE(fighter.isDead());
        fighter.respawnTimer = ticks;
    }

    Game* game = nullptr;
    AI* player = nullptr;
    AI* mate = nullptr;
    AI* enemy = nullptr;
};

// One shot message and the aim offset expected after it. An empty offset means the message has to
// be ignored, which differs from an offset of zero.
struct AimCodeCase {
    int kind;
    int code;
    std::optional<engine::Vec2> offset; // none: the offset stays as it was
};

TEST_F(AITest, AimCodesOfEightDigitsSetTheAimOffsetAndEveryOtherCodeIsIgnored) {
    // A code is a sign digit and three digits for x, then the same for y, where 1 means minus and
    // 2 means plus. 21231045 splits into 2 123 and 1 045, giving 123 and -45; 10052007 splits into
    // 1 005 and 2 007, giving -5 and 7.
    const std::vector<AimCodeCase> cases = {
        {2, 21231045, engine::Vec2{123, -45}},
        {3, 10052007, engine::Vec2{-5, 7}},
        {2, 19991999, engine::Vec2{-999, -999}},
        {3, 20002000, engine::Vec2{0, 0}},
        {1, 21231045, std::nullopt}, // a tap carries no aim
        {2, 0, std::nullopt},
        {2, 2123104, std::nullopt},    // seven digits
        {2, 212310450, std::nullopt},  // nine digits
        {2, 31231045, std::nullopt},   // x sign neither 1 nor 2
        {2, 21230045, std::nullopt},   // y sign 0
        {2, 21239045, std::nullopt},   // y sign 9
        {2, -2123104, std::nullopt},   // eight characters, one a minus
        {2, -21231045, std::nullopt},
    };
    startedBattle();
    // No valid row yields this value, so an ignored code can be told from one that was applied or
    // one that reset the offset. It is restored for every row.
    const engine::Vec2 before{-150, 15};
    for (const AimCodeCase& c : cases) {
        game->aimTarget = before;
        player->handleOnShoot(c.kind, c.code);
        const engine::Vec2 expected = c.offset.value_or(before);
        EXPECT_FLOAT_EQ(game->aimTarget.x, expected.x) << c.kind << " " << c.code;
        EXPECT_FLOAT_EQ(game->aimTarget.y, expected.y) << c.kind << " " << c.code;
    }
}

struct KeyCase {
    int code;
    int keys;      // the key bits after the press
    bool jumpLatch;
    bool paused;
};

TEST_F(AITest, EachKeyCodeDoesItsOwnPressAndOnlyTheMovementKeysHaveARelease) {
    // The last two rows are codes that must have no effect. For idle arms, reload and killstreak
    // the table states just that keys, latch and pause stay untouched.
    const std::vector<KeyCase> cases = {
        {AI::kPause, 0, false, true},
        {AI::kIdleArms, 0, false, false},
        {AI::kReload, 0, false, false},
        {AI::kKillstreak, 0, false, false},
        {AI::kJump, Unit::keyUp, true, false},
        {AI::kCrouch, Unit::keyDown, false, false},
        {AI::kLeft, Unit::keyLeft, false, false},
        {AI::kRight, Unit::keyRight, false, false},
        {8, 0, false, false},
        {-1, 0, false, false},
    };
    startedBattle();
    for (const KeyCase& c : cases) {
        // A pause left over from an earlier row would block the jump row, and a latch left set
        // would make it ignore the press.
        game->paused = false;
        player->keyMask = 0;
        player->jumpLatch = false;
        player->KeyDown(c.code);
        EXPECT_EQ(player->keyMask, c.keys) << c.code;
        EXPECT_EQ(player->jumpLatch, c.jumpLatch) << c.code;
        EXPECT_EQ(game->paused, c.paused) << c.code;
        // Pause is lifted before the release, so the check below catches a release that would
        // pause the game a second time.
        game->paused = false;
        player->KeyUp(c.code);
        EXPECT_EQ(player->keyMask, 0) << c.code;
        EXPECT_FALSE(player->jumpLatch) << c.code;
        EXPECT_FALSE(game->paused) << c.code;
    }
}

TEST_F(AITest, ReleasingAKeyClearsOnlyItsBitAndAKeyNotHeldChangesNothing) {
    startedBattle();
    player->KeyDown(AI::kLeft);
    player->KeyDown(AI::kCrouch);
    // Right was never pressed: a release that flipped the bit instead of clearing it would switch
    // it on here. The doubled release of left below guards against the same mistake.
    player->KeyUp(AI::kRight);
    EXPECT_EQ(player->keyMask, Unit::keyLeft | Unit::keyDown);
    player->KeyUp(AI::kLeft);
    player->KeyUp(AI::kLeft);
    EXPECT_EQ(player->keyMask, Unit::keyDown);
    // Only the player's keys are released.
    enemy->keyMask = Unit::keyDown;
    enemy->KeyUp(AI::kCrouch);
    EXPECT_EQ(enemy->keyMask, Unit::keyDown);
}

TEST_F(AITest, KeysWaitForTheStartAndTheEndOfTheSpawnGuard) {
    startedBattle();
    // Before the start even the pause key is dead, not just the movement keys.
    game->started = false;
    player->KeyDown(AI::kLeft);
    player->KeyDown(AI::kPause);
    EXPECT_EQ(player->keyMask, 0);
    EXPECT_FALSE(game->paused);
    game->started = true;
    player->status->spawnGuard = 45;
    player->KeyDown(AI::kJump);
    player->KeyDown(AI::kRight);
    EXPECT_EQ(player->keyMask, 0);
    EXPECT_FALSE(player->jumpLatch);
}

TEST_F(AITest, AJumpNeedsThePlayerNoPauseNoFreezeAndTheLastJumpReleased) {
    startedBattle();
    game->paused = true;
    player->KeyDown(AI::kJump);
    EXPECT_EQ(player->keyMask, 0);
    game->paused = false;
    player->status->frozenTimer = 10;
    player->KeyDown(AI::kJump);
    EXPECT_EQ(player->keyMask, 0);
    player->status->frozenTimer = 0;
    // With pause and freeze both lifted, the one thing left to stop this press is that the mate
    // isn't the player.
    mate->KeyDown(AI::kJump);
    EXPECT_EQ(mate->keyMask, 0);

    player->KeyDown(AI::kJump);
    EXPECT_TRUE(player->jumpLatch);
    // A latched jump key ignores presses until it is released, and the
    // release clears the bit even when a press was ignored.
    player->keyMask = 0;
    // The bit was cleared by hand while the latch stayed set, so a press that got past the latch
    // would show up as keyUp.
    player->KeyDown(AI::kJump);
    EXPECT_EQ(player->keyMask, 0);
    player->KeyUp(AI::kJump);
    EXPECT_FALSE(player->jumpLatch);
    player->KeyDown(AI::kJump);
    EXPECT_EQ(player->keyMask, Unit::keyUp);
}

TEST_F(AITest, WalkKeysTurnTheAimerOnlyWhileItsDirectionHintIsOn) {
    startedBattle();
    game->aimer->directionRight = true;
    player->KeyDown(AI::kLeft);
    EXPECT_TRUE(game->aimer->directionRight);
    game->aimer->directionHint = true;
    // Left is still held from the first press, yet the repeated press turns the aimer: the turn
    // depends on the hint, not on the key bit changing.
    player->KeyDown(AI::kLeft);
    EXPECT_FALSE(game->aimer->directionRight);
    player->KeyDown(AI::kRight);
    EXPECT_TRUE(game->aimer->directionRight);
}

TEST_F(AITest, TheTriggerIsHeldOnlyByThePlayerInARunningUnfrozenBattle) {
    startedBattle();
    game->paused = true;
    player->MouseDown();
    EXPECT_FALSE(player->triggerHeld);
    game->paused = false;
    player->status->frozenTimer = 3;
    player->MouseDown();
    EXPECT_FALSE(player->triggerHeld);
    player->status->frozenTimer = 0;
    // This block belongs to the fighter's own info rather than to the battle, and has to be
    // switched off again before the final press can succeed.
    player->info->getExtra().noFiring = true;
    player->MouseDown();
    EXPECT_FALSE(player->triggerHeld);
    player->info->getExtra().noFiring = false;
    mate->MouseDown();
    EXPECT_FALSE(mate->triggerHeld);
    player->MouseDown();
    EXPECT_TRUE(player->triggerHeld);
    player->MouseUp();
    EXPECT_FALSE(player->triggerHeld);
}

TEST_F(AITest, SkinNumbersComeFromCharactersFiveAndSix) {
    // The digits are read after a four-character prefix, counting characters from one. Names that
    // end before the fifth character give 0 rather than reading past the end, and "heroX1" gives 0
    // because the fifth character is no digit, even though one follows.
    const std::vector<std::pair<std::string, int>> cases = {
        {"hero7", 7}, {"hero12", 12}, {"terr2", 2}, {"hero", 0}, {"her", 0}, {"", 0}, {"heroX1", 0}, {"hero13", 13},
    };
    for (const auto& [skin, number] : cases) EXPECT_EQ(AI::skinNumber(skin), number) << skin;
}

TEST_F(AITest, TheStarBonusScalesHealthBeforeTheFirstSpawnForAnySkin) {
    startedBattle();
    const std::vector<std::pair<std::string, float>> cases = {
        {"terr2", 0.95f}, {"hero4", 1.1f}, {"hero1", 1}, {"hero13", 1}, {"bot", 1},
    };
    // A fresh record per row keeps factors from piling up, since Create writes the scaled health
    // back into the record it is given. From 200, "terr2" ends at 190 and "hero4" at 220, and the
    // status takes its maximum from the scaled value.
    for (const auto& [skin, factor] : cases) {
        UnitInfo record;
        record.init();
        record.look = skin;
        record.health = 200;
        AI* fighter = AI::Create(game, &record);
        ASSERT_NE(fighter, nullptr);
        EXPECT_FLOAT_EQ(record.health, 200 * factor) << skin;
        EXPECT_FLOAT_EQ(fighter->status->maxHealth, record.health) << skin;
    }
}

TEST_F(AITest, TheControllerStandsStillWhileTheBattleIsLeftOrTheFighterWaitsHidden) {
    startedBattle();
    // The countdown serves as the probe: it drops by one on a normal tick, so a timer still at 50
    // shows that EnterFrame did nothing.
    killWithTimer(*mate, 50);
    game->leaving = true;
    mate->EnterFrame();
    EXPECT_EQ(mate->respawnTimer, 50);
    game->leaving = false;
    mate->hiddenAtStart = true;
    mate->EnterFrame();
    EXPECT_EQ(mate->respawnTimer, 50);
    mate->hiddenAtStart = false;
    mate->EnterFrame();
    EXPECT_EQ(mate->respawnTimer, 49);
}

TEST_F(AITest, TheDeadPlayerSeesTheCountdownInSecondsFrom89Ticks) {
    // The frame number is the tick count divided by 30, rounded down: 89 gives 2, 59 gives 1, 29
    // gives 0. It is picked before the tick is subtracted, otherwise the row with 90 would already
    // show "respawn2.png".
    const std::vector<std::pair<int, std::string>> cases = {
        {120, ""}, {90, ""}, {89, "respawn2.png"}, {59, "respawn1.png"}, {29, "respawn0.png"}, {1, "respawn0.png"},
    };
    startedBattle();
    killWithTimer(*player, 0);
    for (const auto& [ticks, frame] : cases) {
        game->hud->reset();
        player->respawnTimer = ticks;
        player->EnterFrame();
        EXPECT_EQ(game->hud->respawnFrame, frame) << ticks;
        EXPECT_EQ(player->respawnTimer, ticks - 1) << ticks;
    }
}

TEST_F(AITest, AFighterRespawnsOnTheTickAfterItsCountdownReachesZeroAndDoesNothingElseThen) {
    startedBattle();
    killWithTimer(*player, 1);
    // This tick takes the timer from 1 to 0 and leaves the fighter dead; the respawn happens on
    // the next call, which finds the timer at 0.
    player->EnterFrame();
    EXPECT_TRUE(player->isDead());
    EXPECT_EQ(player->respawnTimer, 0);
    EXPECT_EQ(game->hud->respawnFrame, "respawn0.png");
    const int ticksBefore = player->tick;
    player->EnterFrame();
    EXPECT_FALSE(player->isDead());
    EXPECT_EQ(game->hud->respawnFrame, "");
    // The respawning call ends early, so the fighter's own tick counter starts moving again one
    // call later.
    EXPECT_EQ(player->tick, ticksBefore);
    EXPECT_FLOAT_EQ(player->aimX, player->getPositionX() + 200);
    EXPECT_FLOAT_EQ(player->aimY, player->getPositionY() + 50);
    player->EnterFrame();
    EXPECT_EQ(player->tick, ticksBefore + 1);
}

TEST_F(AITest, AFighterToldToFaceLeftSpawnsMirroredWithItsAimRaised) {
    startedBattle();
    mate->info->getExtra().faceLeftAtSpawn = true;
    killWithTimer(*mate, 0);
    mate->EnterFrame();
    ASSERT_FALSE(mate->isDead());
    // The aim stays 200 to the right even though the view is mirrored; what differs from a normal
    // spawn is the height, 100 instead of 50.
    EXPECT_FLOAT_EQ(mate->aimX, mate->getPositionX() + 200);
    EXPECT_FLOAT_EQ(mate->aimY, mate->getPositionY() + 100);
    EXPECT_FLOAT_EQ(mate->view->getScaleX(), -1);
}

TEST_F(AITest, AWatchedAdCutsOnlyThePlayersCountdown) {
    startedBattle();
    killWithTimer(*mate, 100);
    killWithTimer(*player, 100);
    Deposit::respawnAdFlag = 1;
    // The mate ticks first, while the flag is set, to show that another fighter neither profits
    // from it nor uses it up. The player's tick then drops the timer from 100 to 0 and clears the
    // flag.
    mate->EnterFrame();
    EXPECT_EQ(mate->respawnTimer, 99);
    EXPECT_EQ(Deposit::respawnAdFlag, 1);
    player->EnterFrame();
    EXPECT_EQ(player->respawnTimer, 0);
    EXPECT_EQ(Deposit::respawnAdFlag, 0);
}

TEST_F(AITest, EachLivingLovingTeamMateWithin200PixelsSlowsTheRespawnByTwoTicksATick) {
    // With these teams the fixture's enemy pointer, which is the third unit, refers to a team
    // mate, so the test fetches the far mate and the foe by index.
    setFighters({1, 1, 1, 2});
    startedBattle();
    AI* farMate = game->units.at(2);
    AI* foe = game->units.at(3);
    for (AI* fighter : {mate, farMate, foe}) fighter->info->activeSkills.setSkill("love", 1);
    player->setPosition(1000, 500);
    mate->setPosition(1100, 600);    // about 141 px away
    farMate->setPosition(1200, 500); // 200 px: not less than 200
    foe->setPosition(1000, 520);
    killWithTimer(*player, 100);
    // One mate counts, so the tick adds 2 and takes 1: 100 becomes 101. The foe is just 20 px away
    // but on the other team. Once the mate's skill is off, the timer falls normally from 101 to
    // 100.
    player->EnterFrame();
    EXPECT_EQ(player->respawnTimer, 101);
    mate->info->activeSkills.setSkill("love", 0);
    player->EnterFrame();
    EXPECT_EQ(player->respawnTimer, 100);
}

TEST_F(AITest, AFrozenFighterRunsOnlyItsStatusTicks) {
    startedBattle();
    mate->status->frozenTimer = 5;
    const int ticksBefore = mate->tick;
    const int statusTicksBefore = mate->status->tick;
    const engine::Vec2 at = mate->getPosition();
    mate->EnterFrame();
    EXPECT_EQ(mate->tick, ticksBefore);
    // The status still advances while frozen, although the fighter's own counter and position
    // stand still.
    EXPECT_EQ(mate->status->tick, statusTicksBefore + 1);
    EXPECT_EQ(mate->getPosition(), at);
    mate->status->frozenTimer = 0;
    mate->EnterFrame();
    EXPECT_EQ(mate->tick, ticksBefore + 1);
}

TEST_F(AITest, ABotCountsGroundTicksOutsidePausesAndCrouches) {
    startedBattle();
    // Airborne is set again before each tick, so that in the second one the pause alone accounts
    // for the missing count.
    mate->movement->airborne = false;
    mate->stuckTicks = 0;
    mate->pauseTicks = 0;
    mate->crouchTicks = 0;
    mate->EnterFrame();
    EXPECT_EQ(mate->stuckTicks, 1);
    mate->pauseTicks = 10;
    mate->movement->airborne = false;
    mate->EnterFrame();
    EXPECT_EQ(mate->stuckTicks, 1);
    // The player never counts.
    player->movement->airborne = false;
    player->EnterFrame();
    EXPECT_EQ(player->stuckTicks, 0);
}

TEST_F(AITest, ManualShootModeHoldsTheTriggerWhileTheFireButtonKeepsTheRequest) {
    startedBattle();
    // Mode 1 is manual shooting. The trigger is never pressed through MouseDown here; EnterFrame
    // derives it from the fire request, which lasts while the touch does.
    game->aimer->mode = 1;
    player->guns->fireRequest = 1;
    player->status->fireTouch = true;
    player->EnterFrame();
    EXPECT_EQ(player->guns->fireRequest, 1);
    EXPECT_TRUE(player->triggerHeld);
    // Let go with no enemy under the laser: the request and the trigger end.
    player->status->fireTouch = false;
    player->EnterFrame();
    EXPECT_EQ(player->guns->fireRequest, 0);
    EXPECT_FALSE(player->triggerHeld);
}

TEST_F(AITest, AutomaticShootModeMovesTheAimerToTheAimOffsetAndTheAimHalfWayToTheAimPoint) {
    startedBattle();
    game->aimer->mode = 0;
    game->aimTarget = {-150, 15};
    game->arena->aimPointX = 900;
    game->arena->aimPointY = 300;
    player->aimX = 500;
    player->aimY = 100;
    // One tick covers half the remaining distance: x goes from 500 towards 900 and lands on 700, y
    // from 100 towards 300 and lands on 200. The aimer, by contrast, jumps straight to the offset.
    player->EnterFrame();
    EXPECT_EQ(game->aimer->getPosition(), engine::Vec2(-150, 15));
    EXPECT_FLOAT_EQ(player->aimX, 700);
    EXPECT_FLOAT_EQ(player->aimY, 200);
}

TEST_F(AITest, AFixedAimPutsTheAimerAwayAndLeavesTheAimToTheWalk) {
    startedBattle();
    game->aimer->mode = 0;
    player->info->getExtra().fixedAim = true;
    game->arena->aimPointX = 900;
    player->aimX = 500;
    player->EnterFrame();
    // The aimer is parked at a fixed far position instead of following the aim offset. The aim
    // keeps its 500, where the halfway step would have made it 700.
    EXPECT_EQ(game->aimer->getPosition(), engine::Vec2(-1000, -1000));
    EXPECT_FLOAT_EQ(player->aimX, 500);
}

} // namespace
