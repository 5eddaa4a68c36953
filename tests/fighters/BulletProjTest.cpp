/*
 * Flies projectiles tick by tick and checks how each kind moves, turns, bounces, sticks and ends.
 * A test builds a gun from a list of parameters, fires it, sometimes overwrites the velocity to
 * hold the shot in place, and then ticks until the shot is marked removed. The way a shot ended
 * can be read from its hit type: a fuse that goes off in the open leaves "wall", while leaving the
 * map or using up the range leaves it empty. Two tests swap in the real gun table and have to put
 * the old one back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ShotFixture.h"
#include "battle/PhysActor.h"
#include "content/Stats_Guns.h"
#include "fighters/AI.h"
#include "fighters/Bullet.h"
#include "fighters/Killstreak_Turret.h"
#include "fighters/Status.h"
#include "core/UT.h"

namespace {

constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr float kRight = 90;
// Heading 0 points down and 90 to the right, so -90 is left.
constexpr float kDown = 0;

enum Kind { rocket = 8, bounce = 9, homing = 10, frames = 11, stick = 12, splash = 13 };

// Projectiles of a fighter at (20, 100) on the open map.
class BulletProjTest : public testsupport::ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        start();
    }

    // The battle on a map with those boxes, the shooter of team 1 in it.
    void start(const std::vector<Patch>& patches = {}) {
        battleWith(patches);
        shooter = target(20, 100, 1);
    }

    // Ticks until the shot is marked removed; -1 when it never is.
    int ticksToRemoval(const Bullet& shot, int limit) {
        for (int t = 1; t <= limit; ++t) {
            tickShots();
            if (shot.removed) return t;
        }
        return -1;
    }

    AI* shooter = nullptr;
};

TEST_F(BulletProjTest, ARocketCountsItsPreStepsAndEndsWhenItsTravelReachesTheRange) {
    Stats_Guns& gun = gunOf(rocket, {0, 1, 0, 0, 0, 0, 0});
    // The last argument is the number of pre-steps; 4 makes five moves, counting from 0 to 4
    // inclusive. At 5 px each the shot starts out at x = 45.
    Bullet* shot = fire(rocket, gun, shooter, kRight, 20, 130, 4);
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->vx, 5) << "steps halved";
    EXPECT_FLOAT_EQ(shot->x, 20 + 5 * 10.0f / 2) << "five half steps of 10 px";
    // travelled starts at 4 x 5 = 20 and grows by 10 a tick.
    const int expected = static_cast<int>(std::ceil((shot->rangePx - 20) / 10));
    EXPECT_EQ(ticksToRemoval(*shot, 100), expected);
    EXPECT_EQ(shot->hitType, "");
}

TEST_F(BulletProjTest, ARocketLeavingThePlayAreaIsRemoved) {
    Stats_Guns& gun = gunOf(rocket, {0, 2, 0, 0, 0, 0, 0});
    // A long range, so that the travel limit cannot end the shot before it leaves the area.
    gun.range = 500;
    Bullet* shot = fire(rocket, gun, shooter, -kRight, 20, 130);
    EXPECT_EQ(ticksToRemoval(*shot, 10), 2);
    EXPECT_LT(shot->x, 0);
}

TEST_F(BulletProjTest, ARemovedShotStopsActing) {
    AI* victim = target(45, 100);
    Stats_Guns& gun = gunOf(rocket, {0, 2, 0, 0, 0, 0, 0});
    gun.splashRadius = 50;
    Bullet* shot = fire(rocket, gun, shooter, kRight, 20, 130);
    tickShots();
    ASSERT_TRUE(shot->removed);
    const float once = lost(*victim);
    EXPECT_GT(once, 0);
    const float x = shot->x;
    // Called directly on a shot that is already removed: neither may move it, hurt anyone or set
    // off the blast again.
    shot->EnterFrame();
    shot->doHitEffect(true, true);
    EXPECT_EQ(shot->x, x);
    tickShots(2);
    EXPECT_EQ(lost(*victim), once) << "no second hit, no second explosion";
    EXPECT_TRUE(game->bullets.empty());
}

TEST_F(BulletProjTest, AGrenadeInAFloorBouncesUpHalvedAndSlowsAcross) {
    start({{0, 0, 400, 52, kWhite}});
    Stats_Guns& gun = gunOf(bounce, {0, 1, 0, 100, 0, 0, 0});
    Bullet* shot = fire(bounce, gun, shooter, kDown, 100, 60);
    // A shot straight down has no sideways speed, so some is given to see it slow: 2 x 0.8 = 1.6.
    shot->vx = 2;
    tickShots();
    EXPECT_EQ(shot->extra->bounces, 1);
    EXPECT_FLOAT_EQ(shot->vy, 2.5f);
    EXPECT_FLOAT_EQ(shot->vx, 1.6f);
    // Two steps of 5 px bring the grenade from 60 to 50, inside the floor that ends at 52. It is
    // then lifted by four steps, 20 px, to 70 and is clear of the floor again.
    EXPECT_FLOAT_EQ(shot->y, 50 + 5 * 4);
    EXPECT_FALSE(shot->removed);
}

TEST_F(BulletProjTest, AGrenadeAgainstASideWallTurnsBack) {
    // A ledge: nothing 15 px above or below, only to the side.
    start({{150, 95, 400, 115, kWhite}});
    Stats_Guns& gun = gunOf(bounce, {0, 1, 0, 100, 0, 0, 0});
    Bullet* shot = fire(bounce, gun, shooter, kRight, 141, 100);
    tickShots();
    EXPECT_EQ(shot->extra->bounces, 1);
    // The speed of 5 is turned round and cut to 0.6 of its size.
    EXPECT_FLOAT_EQ(shot->vx, -3);
    // Two steps of 5 px lead from 141 to 151, just inside the ledge that begins at 150; the
    // grenade is then set back by 10 px.
    EXPECT_FLOAT_EQ(shot->x, 151 - 10);
}

TEST_F(BulletProjTest, AGrenadeGoesOffAtItsFuseOnceWithItsBlast) {
    AI* near = target(100, 150);
    // The fourth parameter is the fuse in seconds, at 30 ticks each: 1 gives 30 ticks.
    Stats_Guns& gun = gunOf(bounce, {0, 1, 0, 1, 0, 0, 0});
    gun.splashRadius = 80;
    Bullet* shot = fire(bounce, gun, shooter, kRight, 100, 100);
    // Held still in the open, the grenade can meet no wall and no fighter, so only the fuse can
    // end it.
    shot->vx = shot->vy = 0;
    EXPECT_EQ(ticksToRemoval(*shot, 100), 30);
    EXPECT_EQ(shot->hitType, "wall");
    EXPECT_GT(lost(*near), 0);
}

TEST_F(BulletProjTest, AFuseWhoseProductIsNotWholeNeverGoesOff) {
    Stats_Guns& gun = gunOf(bounce, {0, 1, 0, 0.01f, 0, 0, 0});
    Bullet* shot = fire(bounce, gun, shooter, kRight, 100, 100);
    shot->vx = shot->vy = 0;
    // 0.01 x 30 = 0.3, and a count of whole ticks does not hit that value. As the grenade stands
    // still, nothing else ends it either.
    EXPECT_EQ(ticksToRemoval(*shot, 200), -1);
}

// Every row of the gun table whose kind has a fuse: its product in float
// arithmetic is a whole tick count.
TEST_F(BulletProjTest, EveryFuseOfTheGunTableIsAWholeTickCount) {
    // The gun table is static and shared with other tests. The rows are moved aside before Init
    // fills the table anew, and all three tables are put back at the end.
    const auto savedTypes = Stats_Guns::typeAr;
    const auto savedImpacts = Stats_Guns::impactAr;
    auto savedRows = std::move(Stats_Guns::itemAr);
    Stats_Guns::Init();
    std::vector<std::string> fused;
    for (const auto& row : Stats_Guns::itemAr) {
        if (row->bulletKind != bounce && row->bulletKind != stick) continue;
        fused.push_back(row->name);
        const float ticks = row->shotParams[3] * 30;
        // Reported without leaving the test: an assertion that returned here would skip the
        // restoring below.
        EXPECT_EQ(ticks, std::floor(ticks)) << row->name;
    }
    // Names the rows with a fuse in table order, so a new gun with a fuse has to be added here
    // too.
    EXPECT_EQ(fused, (std::vector<std::string>{"MK32", "GL06", "DSR1"}));
    Stats_Guns::itemAr = std::move(savedRows);
    Stats_Guns::typeAr = savedTypes;
    Stats_Guns::impactAr = savedImpacts;
}

TEST_F(BulletProjTest, AHomingRocketIsTurnedByEveryEnemyInRangeInOneTick) {
    target(300, 240);
    target(320, 260);
    // A teammate of the shooter, who must not add a turn.
    target(300, 100, 1);
    Stats_Guns& gun = gunOf(homing, {0, 1, 0, 250, 7, 0, 0});
    gun.range = 500;
    Bullet* shot = fire(homing, gun, shooter, kRight, 200, 130);
    tickShots();
    // Each of the two enemies turns the rocket by the fifth parameter, 7 degrees: 90 + 14 = 104.
    // The velocity is then taken from the new heading.
    EXPECT_NEAR(shot->heading, 90 + 2 * 7, 1e-3f);
    EXPECT_NEAR(shot->vx, UT::xMoveToRot(104, 5), 1e-4f);
}

TEST_F(BulletProjTest, AHomingRocketWithNobodyInRangeFliesOn) {
    target(300, 240);
    // The enemy is about 149 px from the firing point, beyond the search distance of 50 in the
    // fourth parameter.
    Stats_Guns& gun = gunOf(homing, {0, 1, 0, 50, 7, 0, 0});
    Bullet* shot = fire(homing, gun, shooter, kRight, 200, 130);
    tickShots();
    EXPECT_NEAR(shot->heading, 90, 1e-3f);
}

TEST_F(BulletProjTest, APuffHurtsOnlyInItsEarlyFramesAndEndsAtTheFrameLimit) {
    AI* victim = target(200, 100);
    Stats_Guns& gun = gunOf(frames, {10003, 1, 0, 5, 0, 0, 0});
    // Without passing through, the first hit on the fighter would end the puff.
    gun.pre.passThrough = 1;
    Bullet* shot = fire(frames, gun, shooter, kRight, 190, 130);
    shot->vx = shot->vy = 0;
    tickShots();
    const float perHit = lost(*victim);
    ASSERT_GT(perHit, 0);
    // Holds the sprite beyond the life of the shot, so that its parent can still be asked for at
    // the end.
    const engine::RefPtr<engine::Sprite> picture = shot->sprite;
    ASSERT_NE(picture.get(), nullptr);
    EXPECT_EQ(ticksToRemoval(*shot, 100), 13);
    // Frames 2 .. 9 hurt: eight hits.
    EXPECT_NEAR(lost(*victim), 8 * perHit, 1e-3f);
    tickShots(3);
    EXPECT_EQ(picture->getParent(), nullptr);
}

TEST_F(BulletProjTest, AStickyGrenadeFollowsItsFighterThenItsCorpseAndGoesOffAtItsFuse) {
    AI* victim = target(100, 100);
    AI* near = target(160, 200);
    Stats_Guns& gun = gunOf(stick, {0, 1, 0, 1, 0, 0, 0});
    gun.splashRadius = 70;
    gun.damage = 1;
    Bullet* shot = fire(stick, gun, shooter, kRight, 70, 130);
    tickShots();
    ASSERT_EQ(shot->hitType, "unit");
    const float offsetX = shot->x - 100;
    victim->setPosition(150, 100);
    tickShots();
    // The offset to the fighter is kept in whole pixels, cut toward zero: -12.5 would become -12.
    EXPECT_FLOAT_EQ(shot->x, 150 + static_cast<float>(static_cast<int>(offsetX)));
    // The record is a temporary that lives until the end of this statement, so it serves for this
    // one call only.
    victim->status->damage(1000, shooter, &gun, std::make_unique<TBulletExtra>().get(), true);
    ASSERT_TRUE(victim->isDead());
    ASSERT_NE(victim->corpse, nullptr);
    // Moves the body before the tick, to show that the grenade takes its offset from the corpse as
    // it lies now.
    victim->corpse->x += 7;
    tickShots();
    EXPECT_EQ(shot->hitType, "corpse");
    EXPECT_TRUE(shot->extra->stuckCorpse);
    const float corpseOffset = shot->x - victim->corpse->x;
    // The fuse of 30 ticks starts after the tick in which the grenade stuck: two ticks have passed
    // since, and 28 remain.
    EXPECT_EQ(ticksToRemoval(*shot, 100), 28);
    EXPECT_FLOAT_EQ(shot->x - victim->corpse->x, corpseOffset);
    EXPECT_GT(lost(*near), 0);
}

TEST_F(BulletProjTest, AStickyGrenadeWhoseTargetWentAwayGoesOffWhereItIs) {
    AI* victim = target(100, 100);
    AI* enemy = target(300, 100);
    Stats_Guns& gun = gunOf(stick, {0, 1, 0, 1, 0, 0, 0});
    gun.splashRadius = 70;
    Bullet* onFighter = fire(stick, gun, shooter, kRight, 70, 130);
    engine::RefPtr<Killstreak_Turret> turret = Killstreak_Turret::Create(game, enemy, 100, "turret", true);
    // The turret's hit box lies below its position, so a shot at y = 130 meets a turret placed at
    // y = 200.
    turret->setPosition(250, 200);
    game->addStreakObject(turret.get());
    Bullet* onTurret = fire(stick, gun, shooter, kRight, 220, 130);
    tickShots();
    ASSERT_EQ(onFighter->hitType, "unit");
    ASSERT_EQ(onTurret->hitType, "killstreak");
    victim->status->damage(1000, shooter, &gun, std::make_unique<TBulletExtra>().get(), true);
    // Without a corpse the grenade has nothing to pass on to when its fighter is dead.
    victim->corpse = nullptr;
    turret->end(false);
    tickShots();
    EXPECT_EQ(onFighter->hitType, "");
    EXPECT_EQ(onTurret->hitType, "");
    const float x = onFighter->x;
    // One tick of the fuse has passed since the grenade stuck, so 29 of the 30 remain.
    EXPECT_EQ(ticksToRemoval(*onFighter, 100), 29);
    EXPECT_TRUE(onTurret->removed);
    EXPECT_EQ(onFighter->x, x);
    EXPECT_EQ(onFighter->hitType, "wall");
}

TEST_F(BulletProjTest, AStickyGrenadeLetsGoOfAFreedCorpseAtOnceAndGoesOffWhereItIs) {
    AI* victim = target(100, 100);
    Stats_Guns& gun = gunOf(stick, {0, 1, 0, 1, 0, 0, 0});
    Bullet* shot = fire(stick, gun, shooter, kRight, 70, 130);
    tickShots();
    victim->status->damage(1000, shooter, &gun, std::make_unique<TBulletExtra>().get(), true);
    ASSERT_NE(victim->corpse, nullptr);
    tickShots();
    ASSERT_EQ(shot->hitType, "corpse");
    const float x = shot->x;
    const auto& slots = game->physWorld->corpses;
    const auto slot = std::find(slots.begin(), slots.end(), victim->corpse) - slots.begin();
    // Freeing the slot clears the shot's hit at once, before another tick could follow a pointer
    // to the freed corpse; the checks below therefore come without a tick in between.
    game->physWorld->freeCorpse(static_cast<int>(slot));
    EXPECT_EQ(shot->hitType, "");
    EXPECT_EQ(shot->hit.corpse, nullptr);
    EXPECT_GT(ticksToRemoval(*shot, 100), 0);
    EXPECT_EQ(shot->x, x);
    EXPECT_EQ(shot->hitType, "wall");
}

TEST_F(BulletProjTest, AStickyGrenadeThatHitsNothingFallsOutOfTheMap) {
    // 1.01 x 30 = 30.3 is no whole tick count, so the fuse cannot be what ends this shot. The
    // empty hit type below confirms it, since a fuse would have left "wall".
    Stats_Guns& gun = gunOf(stick, {0, 2, 2, 1.01f, 0, 0, 0});
    Bullet* shot = fire(stick, gun, shooter, kRight, 20, 150);
    EXPECT_GT(ticksToRemoval(*shot, 200), 0);
    EXPECT_EQ(shot->hitType, "");
}

// Every row of the gun table fired across the open map: each shot ends and
// the list empties a few ticks after the last.
TEST_F(BulletProjTest, EveryGunRowsShotEnds) {
    const auto savedTypes = Stats_Guns::typeAr;
    const auto savedImpacts = Stats_Guns::impactAr;
    auto savedRows = std::move(Stats_Guns::itemAr);
    Stats_Guns::Init();
    target(300, 100);
    for (const auto& row : Stats_Guns::itemAr) {
        for (float heading : {45.0f, 90.0f, 135.0f, 180.0f, 270.0f}) {
            fire(row->bulletKind, *row, shooter, heading, 200, 100, 2);
            // The limit keeps a shot that does not end from hanging the test.
            for (int t = 0; t < 600 && !game->bullets.empty(); ++t) tickShots();
            EXPECT_TRUE(game->bullets.empty()) << row->name << " heading " << heading;
            // Starts the next heading with an empty list even after a failure. Shots point to
            // their gun row, so none may be left when the table is exchanged below.
            game->bullets.clear();
        }
    }
    Stats_Guns::itemAr = std::move(savedRows);
    Stats_Guns::typeAr = savedTypes;
    Stats_Guns::impactAr = savedImpacts;
}

} // namespace
