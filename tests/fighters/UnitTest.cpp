/*
 * Puts fighters into small hand-built battles and checks the exact state left by camera ticks,
 * full ticks, spawns, deaths and target queries. The fixture supplies game, map, arena and scene;
 * the helpers add spawn points, an aimer or a gun, and tables of numbers run one test body over
 * several edge cases. Camera tests call EnterArenaFactor directly, while tests of movement, map
 * edges, hold points and tutorial triggers go through UnitEnterFrame. Spawn points and guide
 * actions sit in the static lists of FightLoading, so a test fills them before the spawn or tick
 * that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "UnitFixture.h"
#include "battle/Aimer.h"
#include "battle/Hud.h"
#include "battle/NodeGuideAction.h"
#include "battle/NodeHoldpoint.h"
#include "battle/NodeSpawn.h"
#include "battle/PhysActor.h"
#include "battle/PhysWorld.h"
#include "content/GunInfo.h"
#include "content/TExtra.h"
#include "core/gVar.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "fighters/CTarget.h"
#include "fighters/Killstreak_Turret.h"
#include "fighters/TBulletExtra.h"
#include "fighters/Unit.h"
#include "frontend/shell/TalkDialog.h"

namespace {

// Fully transparent colour for the battle ground. A fighter placed at (100, 150) on it is airborne
// after its tick, which the facing test relies on.
constexpr engine::Color4B kAir{0, 0, 0, 0};
constexpr float kPi = 3.1415927f;

class UnitTest : public testsupport::UnitFixture {
protected:
    // The base class has to be set up first, because battleOn builds on what it prepares. Tests
    // then change map values on top of this battle.
    void SetUp() override {
        UnitFixture::SetUp();
        battleOn(kAir);
    }

    // The aimer is let go before the base class takes the game down, the reverse of the order in
    // which they were made.
    void TearDown() override {
        aimerHold_.reset();
        UnitFixture::TearDown();
    }

    // Every point gets the same key "a" and is appended, so the order given here is the order in
    // the list. Call it before the fighters that should start on these points are made.
    void addSpawns(const std::vector<std::pair<float, float>>& points) {
        for (const auto& [x, y] : points) FightLoading::spawns.emplace_back(NodeSpawn::Create("a", x, y));
    }

    // A camera map: 3000 x 1000, left limit 50, right margin 100, bottom 120.
    void cameraMap() {
        // These values give the camera range used below: the left end is -50, the right end is
        // -(3000 - 100 - 2 * 427) = -2046, the bottom is -120 and the top is -(1000 - 2 * 240) =
        // -520.
        map.mapWidth = 3000;
        map.mapHeight = 1000;
        map.marginLeft = 50;
        map.marginRight = 100;
        map.marginBottom = 120;
    }

    // Mode 0 is automatic aim, and mode 1 is the one that lets a fighter look ahead. A second call
    // points the game at the new aimer before the old one loses its hold here.
    void useAimer(int mode) {
        Aimer* aimer = Aimer::Create(game);
        aimer->mode = mode;
        game->aimer = aimer;
        aimerHold_ = aimer;
    }

    // A fighter whose gun in hand looks `reach` ahead.
    AI* fighterWithReach(float x, float y, float reach) {
        // The record belongs to the fixture and is replaced by the next call, so a test that needs
        // two such fighters finishes with the first before it makes the second.
        gunRecord_ = std::make_unique<UnitInfo>();
        gunRecord_->primary = std::make_unique<GunInfo>("env", 1, 0, false);
        gunRecord_->primary->stats = std::make_unique<Stats_Guns>();
        gunRecord_->primary->stats->aimReach = reach;
        AI* fighter = addFighterOf(*gunRecord_);
        fighter->setPosition(x, y);
        return fighter;
    }

    // Advances camera, look-ahead and shake without UnitEnterFrame, so no test of these depends on
    // how the fighter falls or walks.
    static void frames(Unit& unit, int count) {
        for (int i = 0; i < count; ++i) unit.EnterArenaFactor();
    }

private:
    // Keeps the aimer alive for as long as the game points at it during a test.
    engine::RefPtr<Aimer> aimerHold_;
    std::unique_ptr<UnitInfo> gunRecord_;
};

// ---- camera ----

struct CameraCase {
    // Position of the fighter, followed by the camera position it should settle on.
    float x;
    float y;
    float camX;
    float camY;
};

class UnitCameraTest : public UnitTest, public ::testing::WithParamInterface<CameraCase> {};

// A tick leaves three tenths of the remaining distance, so after 60 ticks nothing measurable is
// left. For x = 2950 the centred value is 427 - 2950 = -2523, which is held at -2046; for y = 100
// it is 140, held at -120.
TEST_P(UnitCameraTest, SettlesOnTheFighterWithinTheMapsLimits) {
    cameraMap();
    AI* fighter = addFighter(GetParam().x, GetParam().y);
    frames(*fighter, 60);
    EXPECT_NEAR(fighter->camX, GetParam().camX, 0.01);
    EXPECT_NEAR(fighter->camY, GetParam().camY, 0.01);
}

// The camera centres 427 - x and 240 - y; camX stays in [-2046, -50] and
// camY in [-520, -120].
INSTANTIATE_TEST_SUITE_P(Limits, UnitCameraTest,
                         ::testing::Values(CameraCase{1500, 500, -1073, -260}, CameraCase{100, 500, -50, -260},
                                           CameraCase{2950, 500, -2046, -260}, CameraCase{1500, 100, -1073, -120},
                                           CameraCase{1500, 990, -1073, -520}));

// The fraction of the position is dropped before the goal is worked out: 1000.9 counts as 1000,
// the goal is -573, and 0.7 of the -73 still to go puts camX at -551.1. With the fraction kept it
// would be -551.73.
TEST_F(UnitTest, CameraMovesSevenTenthsOfTheWayPerTickFromWholePixels) {
    cameraMap();
    AI* fighter = addFighter(1000.9f, 500.9f);
    fighter->camX = -500;
    fighter->camY = -200;
    fighter->EnterArenaFactor();
    EXPECT_FLOAT_EQ(fighter->camX, -500 + (427 - 1000 + 500) * 0.7f);
    EXPECT_FLOAT_EQ(fighter->camY, -200 + (240 - 500 + 200) * 0.7f);
}

// There is no physics world here, so die leaves no corpse and the camera falls back on the
// fighter's own position. The fraction is kept this time: y is 500.5 + 50 = 550.5, the distance is
// -110.5 and camY becomes -277.35.
TEST_F(UnitTest, CameraOfAFighterKilledThisTickLooksFiftyAboveWhereItFell) {
    cameraMap();
    AI* fighter = addFighter(1000.5f, 500.5f);
    fighter->camX = -500;
    fighter->camY = -200;
    fighter->die(fighter, nullptr, nullptr);
    ASSERT_EQ(fighter->corpse, nullptr);
    fighter->EnterArenaFactor();
    EXPECT_FLOAT_EQ(fighter->camX, -500 + (427 - 1000.5f + 500) * 0.7f);
    EXPECT_FLOAT_EQ(fighter->camY, -200 + (240 - 550.5f + 200) * 0.7f);
}

TEST_F(UnitTest, CameraOfAFighterKilledThisTickLooksFiftyAboveItsCorpse) {
    cameraMap();
    AI* fighter = addFighter(1000.5f, 500.5f);
    engine::RefPtr<PhysWorld> world(new PhysWorld(game));
    // Gives back the reference that came with new, leaving the RefPtr as the holder.
    world->release();
    game->physWorld = world.get();
    fighter->camX = -500;
    fighter->camY = -200;
    fighter->die(fighter, nullptr, nullptr);
    ASSERT_NE(fighter->corpse, nullptr);
    // The corpse is moved far from the fighter so that the two goals cannot be confused: 427 -
    // 1200 = -773 gives camX = -691.1, while the fighter's own place would give about -551.
    fighter->corpse->x = 1200;
    fighter->corpse->y = 300;
    fighter->EnterArenaFactor();
    EXPECT_FLOAT_EQ(fighter->camX, -500 + (427 - 1200 + 500) * 0.7f);
    EXPECT_FLOAT_EQ(fighter->camY, -200 + (240 - 350 + 200) * 0.7f);
    // The world is destroyed while the game still points at it, and the pointer is cleared before
    // the RefPtr drops the object at the end of the test.
    world->destroy();
    game->physWorld = nullptr;
}

// At (60, 110) the centred camera would be at 367 and 130, so both axes already rest on their
// limits and a shake towards the outside would show at once.
TEST_F(UnitTest, ShakeNeverShowsBeyondTheLimits) {
    cameraMap();
    AI* fighter = addFighter(60, 110);
    for (int i = 0; i < 60; ++i) {
        // Refilled before each tick, since the strength fades and would otherwise be gone before
        // the loop ends.
        fighter->shakeX = fighter->shakeY = 30;
        fighter->EnterArenaFactor();
        ASSERT_LE(fighter->camX, -50);
        ASSERT_LE(fighter->camY, -120);
    }
}

// With game_conf[3] at 1 a shake of 5 is stored as 10 and loses 0.2 per tick, so 0.2 is left after
// 49 ticks and about 50 use it up. setShake reaches the fighter through game->player, which
// therefore has to be set first.
TEST_F(UnitTest, AShakeOfFiveFadesByATickOfTheFighterAndEndsAfterAboutFifty) {
    cameraMap();
    gVar::game_conf[3] = 1;
    AI* fighter = addFighter(1500, 500);
    game->player = fighter;
    arena->setShake(5, 5);
    ASSERT_EQ(fighter->shakeX, 10);
    ASSERT_EQ(fighter->shakeY, 10);
    for (int tick = 1; tick <= 49; ++tick) {
        // Taken before the tick, because the offset is bounded by the strength the tick started
        // with and not by the faded one.
        const float strength = fighter->shakeX;
        fighter->EnterArenaFactor();
        ASSERT_LE(std::fabs(fighter->shakeOffX), strength);
        ASSERT_NEAR(fighter->shakeX, 10 - 0.2f * static_cast<float>(tick), 1e-4);
    }
    // The second of these ticks absorbs the rounding error of fifty subtractions of 0.2. One more
    // tick is then needed for the offsets to follow the strength to zero.
    frames(*fighter, 2);
    EXPECT_EQ(fighter->shakeX, 0);
    fighter->EnterArenaFactor();
    EXPECT_EQ(fighter->shakeOffX, 0);
    EXPECT_EQ(fighter->shakeOffY, 0);
}

// The sideways goal is 100: twelve steps of 8 reach 96, and the 4 that remain are less than a
// step, so the look rests there instead of swinging around the goal. Back at a zero target it
// returns to exactly 0, as 96 and 24 are whole multiples of 8.
TEST_F(UnitTest, LookAheadStepsEightPerTickAndStopsWithinEightOfItsGoal) {
    cameraMap();
    useAimer(1);
    game->aimTarget = {100, -50};
    AI* fighter = fighterWithReach(1500, 500, 120);
    frames(*fighter, 1);
    EXPECT_EQ(fighter->lookX, 8);
    EXPECT_EQ(fighter->lookY, 8);
    frames(*fighter, 30);
    EXPECT_EQ(fighter->lookX, 96);
    EXPECT_EQ(fighter->lookY, 24);
    game->aimTarget = {0, 0};
    frames(*fighter, 30);
    EXPECT_EQ(fighter->lookX, 0);
    EXPECT_EQ(fighter->lookY, 0);
}

// Fighter position, sideways aim offset and the look it should come to rest at.
struct LookCase {
    float x;
    float offsetX;
    int lookX;
};

class UnitLookTest : public UnitTest, public ::testing::WithParamInterface<LookCase> {};

// A look of 200 takes 25 steps of 8, so 100 ticks are ample. At x = 130 the left limit is 80 away
// and caps the look at 80; at x = 2800 the right end is 100 away, and looking left stops at -96,
// the last whole step before -100.
TEST_P(UnitLookTest, LookAheadNearTheEdgesNeverLooksPastThem) {
    cameraMap();
    useAimer(1);
    game->aimTarget = {GetParam().offsetX, 0};
    AI* fighter = fighterWithReach(GetParam().x, 500, 120);
    frames(*fighter, 100);
    EXPECT_EQ(fighter->lookX, GetParam().lookX);
}

// Left limit 50, right end 2900; within 500 of them the look is limited to
// the distance and never looks outward.
INSTANTIATE_TEST_SUITE_P(Edges, UnitLookTest,
                         ::testing::Values(LookCase{130, 200, 80}, LookCase{130, -200, 0}, LookCase{400, 200, 200},
                                           LookCase{2800, 200, 0}, LookCase{2800, -200, -96},
                                           LookCase{2500, -200, -200}, LookCase{1500, -200, -200}));

// Both halves use the same far target and take away one condition at a time: first the mode, with
// a gun that does look ahead, then the reach, with the mode that allows it.
TEST_F(UnitTest, NoLookAheadWithAutomaticAimOrAGunThatSeesNoFurther) {
    cameraMap();
    game->aimTarget = {200, -100};
    useAimer(0);
    AI* automatic = fighterWithReach(1500, 500, 120);
    frames(*automatic, 20);
    EXPECT_EQ(automatic->lookX, 0);
    useAimer(1);
    AI* shortSight = fighterWithReach(1500, 500, 0);
    frames(*shortSight, 20);
    EXPECT_EQ(shortSight->lookX, 0);
}

// EnterFrame copies camX and camY of game->player to the arena's position. Once leaving is set the
// copy stops, so the new camX of -1200 must not arrive and the map stays at -1000.
TEST_F(UnitTest, TheMapFollowsTheSelectedFighterUntilTheBattleIsLeft) {
    cameraMap();
    AI* fighter = addFighter(1500, 500);
    game->player = fighter;
    fighter->camX = -1000;
    fighter->camY = -300;
    arena->EnterFrame();
    EXPECT_EQ(arena->getPositionX(), -1000);
    EXPECT_EQ(arena->getPositionY(), -300);
    game->leaving = true;
    fighter->camX = -1200;
    arena->EnterFrame();
    EXPECT_EQ(arena->getPositionX(), -1000);
}

// ---- arm ----

struct ArmCase {
    // The angle is in degrees and the expected tilt in radians.
    float angle;
    bool faceLeft;
    float tilt;
};

// armTilt is static and needs no battle, so this class does without the fixture.
class UnitArmTest : public ::testing::TestWithParam<ArmCase> {};

// The tilt is measured from the nearer horizontal: 45 and 135 both give -45 degrees, 225 and 315
// both give +45. An angle of 400 is not wrapped round to 40 but yields 0, and facing left changes
// nothing in the rows that try it.
TEST_P(UnitArmTest, HoldSlotsTiltByTheArmsQuadrant) {
    EXPECT_NEAR(Unit::armTilt(GetParam().angle, GetParam().faceLeft), GetParam().tilt, 1e-5);
}

// Inside the quadrants an arm above the horizon tilts negative, yet exactly
// 90 tilts positive and exactly 270 negative.
INSTANTIATE_TEST_SUITE_P(
    Quadrants, UnitArmTest,
    ::testing::Values(ArmCase{45, false, -kPi / 4}, ArmCase{135, false, -kPi / 4}, ArmCase{225, false, kPi / 4},
                      ArmCase{315, false, kPi / 4}, ArmCase{-45, false, kPi / 4}, ArmCase{0, false, 0},
                      ArmCase{90, false, kPi / 2}, ArmCase{180, false, 0}, ArmCase{270, false, -kPi / 2},
                      ArmCase{400, false, 0}, ArmCase{45, true, -kPi / 4}, ArmCase{90, true, kPi / 2},
                      ArmCase{-90, true, -kPi / 2}, ArmCase{30, false, std::atan2(-80 * std::sin(kPi / 6), 80 * std::cos(kPi / 6))}));

// The position is set before addChild because entering the stage derives the first aim point from
// it: 300 + 200 = 500 and 100 - 50 = 50.
TEST_F(UnitTest, EnteringTheStageAimsAheadAndShowsTheNameAndBars) {
    UnitInfo& record = newRecord();
    record.name = "Rex";
    AI* bot = addFighterOf(record);
    bot->setPosition(300, 100);
    scene->addChild(bot);
    EXPECT_EQ(bot->aimX, 500);
    EXPECT_EQ(bot->aimY, 50);
    ASSERT_NE(bot->nameLabel, nullptr);
    EXPECT_EQ(bot->nameLabel->getString(), "Rex");
    EXPECT_EQ(bot->nameLabel->getSystemFontName(), "Arial");
    EXPECT_EQ(bot->nameLabel->getTextColor().r, 255);
    EXPECT_EQ(bot->nameLabel->getTextColor().g, 0);
    ASSERT_NE(bot->hpBar, nullptr);
    ASSERT_NE(bot->armorBar, nullptr);
    EXPECT_EQ(bot->hpBar->getPosition().y, 90);
    EXPECT_EQ(bot->armorBar->getPositionX(), 20);
    EXPECT_EQ(bot->hpBar->getType(), engine::ProgressTimer::Type::Bar);
    // Leaving and entering again must reuse the label and bars. If they were built a second time,
    // the child count would rise above 4.
    scene->removeChild(bot);
    scene->addChild(bot);
    EXPECT_EQ(bot->getChildrenCount(), 4u);
    scene->removeChild(bot);
}

// ---- the tick ----

struct OutOfMapCase {
    // Map key, start position and whether the tick should kill.
    const char* map;
    float x;
    float y;
    bool dies;
};

class UnitOutOfMapTest : public UnitTest, public ::testing::WithParamInterface<OutOfMapCase> {};

// The rows at 199 and 201 stand on either side of the right edge at 200. The tick counter reaches
// 1 in the fatal rows too, so dying does not skip the count.
TEST_P(UnitOutOfMapTest, LeavingTheMapKillsExceptOnTheTutorialMap) {
    map.key = GetParam().map;
    AI* fighter = addFighter(GetParam().x, GetParam().y);
    fighter->UnitEnterFrame();
    EXPECT_EQ(fighter->isDead(), GetParam().dies);
    EXPECT_EQ(fighter->tick, 1);
}

// The map's play area is 200 wide; there is no top.
INSTANTIATE_TEST_SUITE_P(Edges, UnitOutOfMapTest,
                         ::testing::Values(OutOfMapCase{"street", -1, 100, true}, OutOfMapCase{"street", 100, -1, true},
                                           OutOfMapCase{"street", 201, 100, true},
                                           OutOfMapCase{"street", 199, 100, false},
                                           OutOfMapCase{"street", 100, 5000, false},
                                           OutOfMapCase{"guide", -1, -1, false}));

// Both fighters are on team 1, one at the point's own x and one 200 to the side. Before the match
// starts the meter stays at its floor; afterwards it rises by one rate and not two, which shows
// that the distant fighter adds nothing.
TEST_F(UnitTest, StandingOnAnotherTeamsHoldPointPushesItsMeterOnceTheMatchRuns) {
    FightLoading::holdpoints.emplace_back(NodeHoldpoint::Create(100, 100));
    NodeHoldpoint& point = *FightLoading::holdpoints.front();
    AI* fighter = addFighter(100, 150, 10, 1);
    AI* away = addFighter(300, 150, 10, 1);
    fighter->UnitEnterFrame();
    EXPECT_FALSE(fighter->onEnemyPoint);
    EXPECT_EQ(point.meter, NodeHoldpoint::meterFloor);
    game->started = true;
    // The first tick may have let the fighter drop, so it is lifted back to its height before the
    // tick that counts.
    fighter->setPositionY(150);
    fighter->UnitEnterFrame();
    away->UnitEnterFrame();
    EXPECT_TRUE(fighter->onEnemyPoint);
    EXPECT_FALSE(away->onEnemyPoint);
    EXPECT_FLOAT_EQ(point.meter, NodeHoldpoint::meterFloor + point.rate);
}

// The points last as long as the timer is above zero: going from 2 to 1 keeps the 7, going from 1
// to 0 clears them in the same tick.
TEST_F(UnitTest, ARunningKillstreakEndsWhenItsTimerRunsOut) {
    AI* fighter = addFighter(100, 100);
    fighter->streakTimer = 2;
    fighter->score->streakPoints = 7;
    fighter->UnitEnterFrame();
    EXPECT_EQ(fighter->streakTimer, 1);
    EXPECT_EQ(fighter->score->streakPoints, 7);
    fighter->UnitEnterFrame();
    EXPECT_EQ(fighter->streakTimer, 0);
    EXPECT_EQ(fighter->score->streakPoints, 0);
}

// Aim at x = 40 lies left of the fighter at 100 and mirrors the view through a negative x scale;
// 160 lies to the right and turns it back. The assertion on airborne makes sure that this is the
// case under test.
TEST_F(UnitTest, AnAirborneFighterFacesTheSideOfItsAim) {
    AI* bot = addFighter(100, 150);
    bot->aimX = 40;
    bot->aimY = 150;
    bot->UnitEnterFrame();
    ASSERT_TRUE(bot->movement->airborne);
    EXPECT_TRUE(bot->facingLeft);
    EXPECT_LT(bot->view->getScaleX(), 0);
    bot->aimX = 160;
    bot->UnitEnterFrame();
    EXPECT_FALSE(bot->facingLeft);
    EXPECT_GT(bot->view->getScaleX(), 0);
}

// Offset of the aim target from the fighter, then the offset expected after limiting.
struct AutoAimCase {
    float offsetX;
    float offsetY;
    int dx;
    int dy;
};

class UnitAutoAimTest : public UnitTest, public ::testing::WithParamInterface<AutoAimCase> {};

// The sideways offset is held in 0 to 800 and the upward one in 0 to 480, separately: (-150, 15)
// becomes (0, 15) and (1000, 600) becomes (800, 480).
TEST_P(UnitAutoAimTest, TheAutomaticAimPointStaysWithinEightHundredByFourHundredEighty) {
    useAimer(0);
    game->aimTarget = {GetParam().offsetX, GetParam().offsetY};
    AI* player = addFighter(100, 150);
    player->playerControlled = true;
    player->UnitEnterFrame();
    // Read after the tick, since the tick may move the fighter and the aim point is relative to
    // where it ends up. The sum is cut to a whole number, not its parts.
    const float x = player->getPositionX();
    const float y = player->getPositionY();
    EXPECT_EQ(arena->aimPointX, static_cast<int>(x + static_cast<float>(GetParam().dx)));
    EXPECT_EQ(arena->aimPointY, static_cast<int>(y + static_cast<float>(GetParam().dy)));
}

INSTANTIATE_TEST_SUITE_P(Clamp, UnitAutoAimTest,
                         ::testing::Values(AutoAimCase{-150, 15, 0, 15}, AutoAimCase{300, 200, 300, 200},
                                           AutoAimCase{1000, 600, 800, 480}, AutoAimCase{-20, -30, 0, 0}));

// ---- tutorial ----

struct TriggerCase {
    // Step number, the value given to both HUD latches, and whether the point should fire.
    int n;
    bool latch;
    bool fires;
};

class UnitTutorialTest : public UnitTest, public ::testing::WithParamInterface<TriggerCase> {
protected:
    // The triggers belong to the tutorial map, so the key is switched after the battle exists. The
    // HUD is held by the fixture because the game receives a plain pointer to it.
    void SetUp() override {
        UnitTest::SetUp();
        map.key = "guide";
        hud_ = Hud::Create(game);
        game->hud = hud_.get();
    }

    // The story's hero standing at (100, 100) with the point of step n at
    // (x, y); n = 14 has its box above the point.
    AI* heroBy(int n, float x, float y) {
        // The part of the name before the underscore picks the speaker, h2 giving "hero2", and the
        // number after it becomes the step and the text key. The record's look has to be "hero1",
        // as the hero of the story sets these points off.
        FightLoading::guideActions.emplace_back(NodeGuideAction::Create("h2_" + std::to_string(n), x, y));
        UnitInfo& record = newRecord();
        record.look = "hero1";
        AI* hero = addFighterOf(record);
        hero->setPosition(100, 100);
        return hero;
    }

    engine::RefPtr<Hud> hud_;
};

// Steps 13 and 18 fire with the latches set and hold back without them, while step 2 holds back
// when they are set. Firing turns the point's active from 1 to 0, which is what keeps it from
// firing again.
TEST_P(UnitTutorialTest, APointFiresOnceUnlessItWaitsForTheHud) {
    const TriggerCase& c = GetParam();
    game->hud->tutorialLatch1 = game->hud->tutorialLatch2 = c.latch;
    // For step 14 the point lies 150 below the hero and 40 to the side, so it can fire only
    // through its raised box.
    const float pointY = c.n == 14 ? -50 : 100;
    AI* hero = heroBy(c.n, c.n == 14 ? 60 : 100, pointY);
    hero->UnitEnterFrame();
    const NodeGuideAction& point = *FightLoading::guideActions.front();
    EXPECT_EQ(point.active, c.fires ? 0 : 1);
    EXPECT_EQ(game->guideStep, c.fires ? c.n : 0);
    ASSERT_EQ(game->talkDialog != nullptr, c.fires);
    if (!c.fires) return;
    EXPECT_EQ(game->talkDialog->textKey, "guide_" + std::to_string(c.n));
    EXPECT_EQ(game->talkDialog->voiceKey, "guide_" + std::to_string(c.n));
    EXPECT_EQ(game->talkDialog->speaker, "hero2");
    EXPECT_EQ(game->talkDialog->getParent(), scene);
}

INSTANTIATE_TEST_SUITE_P(Steps, UnitTutorialTest,
                         ::testing::Values(TriggerCase{1, false, true}, TriggerCase{2, true, false},
                                           TriggerCase{13, false, false}, TriggerCase{13, true, true},
                                           TriggerCase{14, false, true}, TriggerCase{17, false, true},
                                           TriggerCase{18, false, false}, TriggerCase{18, true, true}));

// Both points lie under the hero and go off in the same tick, which makes the second talk request
// arrive while the first is still open.
TEST_F(UnitTutorialTest, ANewTalkClosesTheOpenOneFirst) {
    AI* hero = heroBy(1, 100, 100);
    FightLoading::guideActions.emplace_back(NodeGuideAction::Create("e1_4", 100, 100));
    hero->UnitEnterFrame();
    // The open one slides out first; the new one opens when it is gone.
    ASSERT_NE(game->talkDialog, nullptr);
    EXPECT_EQ(game->talkDialog->textKey, "guide_1");
    stepSeconds(TalkDialog::kSlideSeconds + 0.05f);
    ASSERT_NE(game->talkDialog, nullptr);
    EXPECT_EQ(game->talkDialog->textKey, "guide_4");
    EXPECT_EQ(game->talkDialog->speaker, "terr1");
    // Counted in the scene itself, because game->talkDialog alone would not reveal a first panel
    // that was left behind.
    int panels = 0;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<TalkDialog*>(child)) ++panels;
    EXPECT_EQ(panels, 1);
    step();
}

// Same offsets as the step 14 row, but with step 12, so the point stays active. Together the two
// tests pin the raised box to step 14.
TEST_F(UnitTutorialTest, TheNormalBoxIsNotAboveThePoint) {
    AI* hero = heroBy(12, 60, -50);
    hero->UnitEnterFrame();
    EXPECT_EQ(FightLoading::guideActions.front()->active, 1);
}

// The margin of 40 is in place before the hero exists, so it is the value to be restored. Firing
// step 18 moves it to 1210. Setting latch 2 alone is enough for this step.
TEST_F(UnitTutorialTest, TheDoorMovesTheMapsRightMarginUntilTheFighterIsGone) {
    map.marginRight = 40;
    game->hud->tutorialLatch2 = true;
    FightLoading::guideActions.emplace_back(NodeGuideAction::Create("c_18", 100, 100));
    UnitInfo& record = newRecord();
    record.look = "hero1";
    {
        // Held by this block and not added to the scene, so that the end of the block together
        // with the step after it makes the fighter go and brings the margin back.
        engine::RefPtr<AI> hero = AI::Create(game, &record);
        hero->setPosition(100, 100);
        hero->UnitEnterFrame();
        EXPECT_EQ(map.marginRight, 1210);
        EXPECT_EQ(game->talkDialog->speaker, "cammander");
    }
    step();
    EXPECT_EQ(map.marginRight, 40);
}

// ---- spawning ----

TEST_F(UnitTest, FirstSpawnsTakeDifferentPointsAndLaterOnesMayShare) {
    // The points are 40 apart and a spawn scatters by at most 5, so dividing by 40 and rounding
    // down tells them apart: 15 to 25 gives 0, 55 to 65 gives 1, and so on. Four different results
    // mean that no two fighters shared a point.
    addSpawns({{20, 50}, {60, 50}, {100, 50}, {140, 50}});
    std::set<float> starts;
    std::vector<AI*> fighters;
    for (int i = 0; i < 4; ++i) fighters.push_back(addSpawnedFighter());
    for (const auto& spawn : FightLoading::spawns) EXPECT_TRUE(spawn->taken);
    for (AI* fighter : fighters) {
        EXPECT_FALSE(fighter->firstSpawn);
        EXPECT_EQ(fighter->getPositionY(), 50);
        starts.insert(std::floor(fighter->getPositionX() / 40));
    }
    EXPECT_EQ(starts.size(), 4u);
    // By now all four points are taken, so these later spawns must accept a taken one instead of
    // searching for a free one.
    for (int i = 0; i < 20; ++i) fighters[0]->unitSpawn(0, 0, "", true);
    EXPECT_EQ(fighters[0]->getPositionY(), 50);
}

// The third fighter finds no free point, and the search must stop rather than go on for ever. It
// ends at the first point, x = 20, within the scatter of 5 plus a little for rounding.
TEST_F(UnitTest, AFirstSpawnWithEveryPointTakenStillEnds) {
    addSpawns({{20, 50}, {60, 50}});
    addSpawnedFighter();
    addSpawnedFighter();
    const AI* three = addSpawnedFighter();
    EXPECT_EQ(three->getPositionY(), 50);
    EXPECT_NEAR(three->getPositionX(), 20, 5.01);
}

// With an empty list nothing is moved and firstSpawn stays true, so the first spawn still counts
// as to come.
TEST_F(UnitTest, ASpawnWithoutSpawnPointsKeepsThePlace) {
    AI* fighter = addFighter(70, 80);
    fighter->unitSpawn(0, 0, "", true);
    EXPECT_EQ(fighter->getPositionX(), 70);
    EXPECT_EQ(fighter->getPositionY(), 80);
    EXPECT_TRUE(fighter->firstSpawn);
}

// The target is set before the death so that the spawn has something to clear. The scatter is in
// whole pixels: from 100 the x must be an integer between 95 and 105.
TEST_F(UnitTest, ASpawnRevivesScattersAroundThePointAndClearsTheAimTarget) {
    addSpawns({{100, 50}});
    AI* fighter = addSpawnedFighter();
    AI* other = addFighter(0, 0);
    fighter->aimTarget->setTarget(other);
    fighter->die(fighter, nullptr, nullptr);
    ASSERT_TRUE(fighter->isDead());
    fighter->unitSpawn(0, 0, "", true);
    EXPECT_FALSE(fighter->isDead());
    EXPECT_EQ(fighter->corpse, nullptr);
    EXPECT_TRUE(fighter->isVisible());
    EXPECT_FALSE(fighter->aimTarget->have());
    EXPECT_GE(fighter->getPositionX(), 95);
    EXPECT_LE(fighter->getPositionX(), 105);
    EXPECT_EQ(fighter->getPositionX(), std::trunc(fighter->getPositionX()));
}

// A place passed in wins over the spawn point in the list and is used without scatter, hence the
// exact comparison.
TEST_F(UnitTest, AStartRecordPlacesTheFighterThere) {
    addSpawns({{100, 50}});
    AI* fighter = addFighter(0, 0);
    fighter->unitSpawn(300, 120, "b", true);
    EXPECT_EQ(fighter->getPositionX(), 300);
    EXPECT_EQ(fighter->getPositionY(), 120);
}

// Hidden fighters wait invisible at (-4000, -4000). The flag is copied to the fighter, so spawning
// one must leave both the other and the shared extra untouched.
TEST_F(UnitTest, HiddenAtStartIsEachFightersOwnAndTheSharedRecordStaysAsItWas) {
    addSpawns({{20, 50}, {60, 50}});
    TExtra shared;
    shared.hiddenAtStart = true;
    UnitInfo& first = newRecord();
    UnitInfo& second = newRecord();
    first.attachExtra(&shared);
    second.attachExtra(&shared);
    AI* one = addFighterOf(first);
    AI* two = addFighterOf(second);
    for (AI* fighter : {one, two}) {
        EXPECT_FALSE(fighter->isVisible());
        EXPECT_EQ(fighter->getPositionX(), -4000);
        EXPECT_EQ(fighter->getPositionY(), -4000);
    }
    one->unitSpawn(0, 0, "", true);
    EXPECT_TRUE(one->isVisible());
    EXPECT_FALSE(one->hiddenAtStart);
    EXPECT_TRUE(two->hiddenAtStart);
    EXPECT_TRUE(shared.hiddenAtStart);
    // The records outlive this local extra, so they are detached from it before it goes out of
    // scope.
    first.attachExtra(nullptr);
    second.attachExtra(nullptr);
}

// Making a fighter already runs its first spawn, so both own flags are spent here without a call
// to unitSpawn. The check on the shared extra is the telling one: had the first fighter cleared
// it, the second would read false as well.
TEST_F(UnitTest, NoSpawnEffectIsSpentByEachFightersOwnFirstSpawn) {
    TExtra shared;
    shared.noSpawnEffect = true;
    UnitInfo& first = newRecord();
    UnitInfo& second = newRecord();
    first.attachExtra(&shared);
    second.attachExtra(&shared);
    const AI* one = addFighterOf(first);
    const AI* two = addFighterOf(second);
    EXPECT_FALSE(one->noSpawnEffect);
    EXPECT_FALSE(two->noSpawnEffect);
    EXPECT_TRUE(shared.noSpawnEffect);
    first.attachExtra(nullptr);
    second.attachExtra(nullptr);
}

// Hiding both fighters holds back the spawn that comes with their making, which would otherwise
// clear the flag before it could be seen.
TEST_F(UnitTest, EliminationStartsFromTheSharedRecordAndEachFightersOwnSpawnClearsIt) {
    addSpawns({{20, 50}, {60, 50}});
    TExtra shared;
    shared.hiddenAtStart = true; // no first spawn yet
    shared.eliminated = true;
    UnitInfo& first = newRecord();
    UnitInfo& second = newRecord();
    first.attachExtra(&shared);
    second.attachExtra(&shared);
    AI* one = addFighterOf(first);
    const AI* two = addFighterOf(second);
    EXPECT_TRUE(one->eliminated);
    EXPECT_TRUE(two->eliminated);
    one->unitSpawn(0, 0, "", true);
    EXPECT_FALSE(one->eliminated);
    EXPECT_TRUE(two->eliminated);
    EXPECT_TRUE(shared.eliminated);
    first.attachExtra(nullptr);
    second.attachExtra(nullptr);
}

// ---- death ----

TEST_F(UnitTest, RespawnWaitsTheSpawnSkillsOnTopOfFiveSeconds) {
    // The base wait is 150 ticks, or five seconds at 30 ticks a second. The two skills add up to
    // 1.5 seconds, or 45 ticks, giving 195; the fighter without skills stays at 150.
    UnitInfo& record = newRecord();
    record.activeSkills.setSkill("spawn0", 1);
    record.activeSkills.setSkill("spawn1", 0.5f);
    AI* fighter = addFighterOf(record);
    AI* plain = addFighter(0, 0);
    TBulletExtra shot;
    fighter->die(plain, nullptr, &shot);
    plain->die(fighter, nullptr, &shot);
    EXPECT_EQ(fighter->respawnTimer, 195);
    EXPECT_EQ(plain->respawnTimer, 150);
    EXPECT_TRUE(fighter->isDead());
    EXPECT_FALSE(fighter->isVisible());
}

// For the killer at level 10 a victim of level 20 counts as level 13 and brings 22. The limit
// works upwards only: a victim of level 5 counts as 5 for a killer at level 20 and brings 11.
TEST_F(UnitTest, AKillCountsThreeLevelsAboveTheKillerAtMost) {
    AI* killer = addFighter(0, 0, 10);
    AI* victim = addFighter(0, 0, 20);
    AI* weak = addFighter(0, 0, 5);
    AI* strong = addFighter(0, 0, 20);
    TBulletExtra shot;
    // A static setting shared between tests, so it is set here instead of being left to whatever
    // ran before.
    MatchSettings::useMod = "none";
    victim->die(killer, nullptr, &shot);
    weak->die(strong, nullptr, &shot);
    EXPECT_EQ(killer->info->matchExp, 22);
    EXPECT_EQ(strong->info->matchExp, 11);
    EXPECT_EQ(killer->score->kills, 1);
    EXPECT_EQ(victim->score->deaths, 1);
    EXPECT_EQ(victim->info->deaths, 1);
}

// A fighter given as its own killer is a suicide: it goes to the score's suicides and leaves
// info->deaths at 0. A team kill is recognised by teamHit on the shot, and the betrayal is entered
// in the score of the one who died.
TEST_F(UnitTest, ASuicideAndATeamKillGiveNoExperience) {
    AI* loner = addFighter(0, 0, 10, 1);
    AI* mate = addFighter(0, 0, 10, 1);
    loner->die(loner, nullptr, nullptr);
    EXPECT_EQ(loner->score->suicides, 1);
    EXPECT_EQ(loner->info->deaths, 0);
    EXPECT_EQ(loner->info->matchExp, 0);
    TBulletExtra teamShot;
    teamShot.teamHit = true;
    mate->die(loner, nullptr, &teamShot);
    EXPECT_EQ(mate->score->betrayals, 1);
    EXPECT_EQ(loner->score->kills, 0);
    EXPECT_EQ(loner->info->matchExp, 0);
}

// With the other fighter dead there is nobody to take over the role, and the search for an heir
// has to finish all the same.
TEST_F(UnitTest, AJuggernautsSuicideWithNobodyElseAliveEnds) {
    AI* jug = addFighter(0, 0);
    AI* other = addFighter(0, 0);
    other->die(other, nullptr, nullptr);
    jug->isJug = true;
    jug->die(jug, nullptr, nullptr);
    EXPECT_TRUE(jug->isDead());
}

// The dead fighter and the one with 45 left on its spawn guard are ruled out, so heir is the sole
// candidate and the result does not depend on how a choice is made. The role carries team 2 with
// it, and the old holder goes back to team 1.
TEST_F(UnitTest, AJuggernautsSuicidePassesTheRoleToALivingFighterOutsideItsSpawnGuard) {
    AI* jug = addFighter(0, 0);
    AI* dead = addFighter(0, 0);
    AI* guarded = addFighter(0, 0);
    AI* heir = addFighter(0, 0);
    dead->die(dead, nullptr, nullptr);
    guarded->status->spawnGuard = 45;
    jug->setJug();
    ASSERT_TRUE(jug->isJug);
    ASSERT_EQ(jug->team, 2);
    jug->die(jug, nullptr, nullptr);
    EXPECT_TRUE(heir->isJug);
    EXPECT_EQ(heir->team, 2);
    for (AI* other : {jug, dead, guarded}) {
        EXPECT_FALSE(other->isJug);
        EXPECT_EQ(other->team, 1);
    }
}

// The death itself still happens once the match has ended; what stops is the counting for both
// sides.
TEST_F(UnitTest, AfterTheMatchDeathsScoreNothing) {
    AI* killer = addFighter(0, 0);
    AI* victim = addFighter(0, 0);
    game->ended = true;
    TBulletExtra shot;
    victim->die(killer, nullptr, &shot);
    EXPECT_TRUE(victim->isDead());
    EXPECT_EQ(victim->score->deaths, 0);
    EXPECT_EQ(killer->score->kills, 0);
}

// ---- guns and targets ----

TEST_F(UnitTest, GunsMadeForTheFighterAreItsOwnAndTheHerosStayTheRecords) {
    // The record owns its gun through a unique_ptr, while the guns made by setGuns belong to the
    // fighter. Swapping them repeatedly must free the fighter's own and leave the record's alone,
    // or the record would later free it again.
    UnitInfo& record = newRecord();
    record.primary = std::make_unique<GunInfo>("env", 1, 0, false);
    record.primary->stats = std::make_unique<Stats_Guns>();
    record.primary->stats->name = "env";
    AI* fighter = addFighterOf(record);
    fighter->setGuns("mechlaser", "env", 0, false);
    ASSERT_NE(fighter->guns->current(), nullptr);
    EXPECT_EQ(fighter->guns->current()->name, "mechlaser");
    fighter->setGuns("env", "mechlaser", 3, true);
    fighter->setGuns("", "", 0, false);
    EXPECT_EQ(fighter->guns->current()->name, "env");
    EXPECT_NE(record.primary, nullptr);
}

// Stealth hides from 0.7 upwards, so 0.69 can still be shot at. It is put back to 0 before the
// death so that the refusal afterwards comes from the death alone. Team 0 has no mates: two
// fighters in it may shoot each other.
TEST_F(UnitTest, OnlyVisibleLivingEnemiesCanBeShot) {
    AI* shooter = addFighter(0, 0, 10, 1);
    AI* mate = addFighter(0, 0, 10, 1);
    AI* enemy = addFighter(0, 0, 10, 2);
    EXPECT_FALSE(shooter->canShootOther(mate));
    EXPECT_TRUE(shooter->canShootOther(enemy));
    enemy->status->stealthLevel = 0.69f;
    EXPECT_TRUE(shooter->canShootOther(enemy));
    enemy->status->stealthLevel = 0.7f;
    EXPECT_FALSE(shooter->canShootOther(enemy));
    enemy->status->stealthLevel = 0;
    enemy->die(shooter, nullptr, nullptr);
    EXPECT_FALSE(shooter->canShootOther(enemy));
    mate->team = 0;
    shooter->team = 0;
    EXPECT_TRUE(shooter->canShootOther(mate));
}

// An empty target is neither had nor dead, and its position reads 0. The same object is then
// reused: setting the turret drops the fighter pointer, so dead() turns false again although that
// fighter died, and becomes true once the turret has ended.
TEST_F(UnitTest, ATargetHoldsAFighterATurretOrNothing) {
    AI* fighter = addFighter(30, 40);
    CTarget target;
    EXPECT_FALSE(target.have());
    EXPECT_FALSE(target.dead());
    EXPECT_EQ(target.getParent(), nullptr);
    EXPECT_EQ(target.getPositionX(), 0);
    target.setTarget(fighter);
    EXPECT_EQ(target.kind, CTarget::fighter);
    EXPECT_EQ(target.getPositionY(), 40);
    fighter->die(fighter, nullptr, nullptr);
    EXPECT_TRUE(target.dead());
    engine::RefPtr<Killstreak_Turret> turret = Killstreak_Turret::Create(game, fighter, 100, "turret", true);
    turret->setPosition(5, 6);
    target.setTarget(turret.get());
    EXPECT_EQ(target.unit, nullptr);
    EXPECT_EQ(target.getPositionX(), 5);
    EXPECT_FALSE(target.dead());
    turret->end(false);
    EXPECT_TRUE(target.dead());
    target.clear();
    EXPECT_FALSE(target.have());
    EXPECT_EQ(target.turret, nullptr);
}

} // namespace
