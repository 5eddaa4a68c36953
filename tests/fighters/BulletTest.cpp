/*
 * Tests the rules of hitting: which walls, fighters, corpses and turrets stop a shot, how much
 * damage they take, and what deflection and explosions add. There are two ways in. A probe is a
 * bare shot placed at a point, on which hitTestAll is called directly to check the exact edges of
 * a target. A fired shot goes through its whole set-up, including the march and the damage, and is
 * then ticked if it needs to fly. Damage is compared with a plain hit measured in the same test,
 * which requires setting the health back to 100 in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShotFixture.h"
#include "battle/PhysActor.h"
#include "content/Stats_Guns.h"
#include "core/gVar.h"
#include "fighters/AI.h"
#include "fighters/Bullet.h"
#include "fighters/Killstreak_Turret.h"
#include "fighters/Status.h"
#include "fighters/TBulletExtra.h"

namespace {

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr float kRight = 90;
constexpr int kLineBasic = 1;
constexpr int kMelee = 7;
constexpr int kSplash = 13;

// Shots of a fighter at (20, 100) on the open map; targets stand on y = 100.
class BulletTest : public testsupport::ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        battleWith();
        shooter = target(20, 100, 1);
    }

    // A shot of the shooter's placed at (x, y) without set-up, to test points.
    Bullet& probeAt(float x, float y, const Stats_Guns& gun) {
        probe_ = std::make_unique<Bullet>(game);
        probe_->unit = shooter;
        probe_->gun = &gun;
        // A fresh record each time, so head and back factors start at 0.
        probe_->extra = std::make_unique<TBulletExtra>();
        probe_->x = x;
        probe_->y = y;
        return *probe_;
    }

    AI* shooter = nullptr;

private:
    std::unique_ptr<Bullet> probe_;
};

// The march runs after the pre-steps whatever they found: inside the wall
// its first step stops it again.
TEST_F(BulletTest, AShotFromInsideARedWallStopsAtOnceUnlessTheOwnerHasWallhack) {
    battleWith({{0, 0, 60, 200, kRed}});
    Stats_Guns& gun = gunOf(kMelee);
    Bullet* stopped = fire(kMelee, gun, shooter, kRight, 20, 100, 0);
    EXPECT_EQ(stopped->hitType, "wall");
    EXPECT_TRUE(stopped->removed);
    // One pre-step of 5 px and one march step of 10 px: 20 + 5 + 10 = 35, still inside the wall
    // that reaches to 60.
    EXPECT_FLOAT_EQ(stopped->x, 35);

    shooter->status->wallhackTimer = 10;
    // Whatever the range draw (30 steps, 3 either way), 250 px is passed.
    Bullet* through = fire(kMelee, gun, shooter, kRight, 20, 100, 0);
    EXPECT_EQ(through->hitType, "");
    // The shortest draw is 27 steps of 10 px, 270 px, so a shot that nothing stops passes 250 in
    // any case.
    EXPECT_GT(through->x, 250);
}

struct WallCase {
    engine::Color4B colour;
    // Two separate answers: whether the colour counts as a wall at all, and whether a shot ends
    // there.
    bool wall;
    bool stops;
};

class BulletWallTest : public BulletTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(BulletWallTest, WallColoursAreFourAndOnlyRedStopsAShot) {
    const WallCase c = GetParam();
    battleWith({{100, 0, 200, 200, c.colour}});
    Stats_Guns& gun = gunOf(kMelee);
    Bullet& inside = probeAt(150, 100, gun);
    EXPECT_EQ(inside.hitTestWall(0, 0), c.wall);
    EXPECT_EQ(inside.hitTestAll(0, 0, false) != nullptr, c.stops);
    // With the last argument true the walls are left out, so even red gives no hit.
    EXPECT_EQ(inside.hitTestAll(0, 0, true), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Colours, BulletWallTest,
                         ::testing::Values(WallCase{{255, 0, 0, 255}, true, true},
                                           WallCase{{255, 255, 255, 255}, true, false},
                                           WallCase{{0, 255, 255, 255}, true, false},
                                           WallCase{{51, 105, 255, 255}, true, false},
                                           WallCase{{153, 0, 0, 255}, false, false},
                                           WallCase{{0, 102, 0, 255}, false, false}));

struct ZoneCase {
    bool crouched;
    // Height of the probed point above the fighter's feet, in pixels.
    float above;
    const char* zone; // "head", "body" or "" for a miss
};

class BulletZoneTest : public BulletTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(BulletZoneTest, HeadAndBodyZonesFollowThePosture) {
    const ZoneCase c = GetParam();
    AI* victim = target(200, 100);
    victim->movement->crouched = c.crouched;
    Stats_Guns& gun = gunOf(kMelee);
    Bullet& probe = probeAt(200, 100 + c.above, gun);
    const Bullet::HitRecord* found = probe.hitTestAll(0, 0, false);
    if (std::string(c.zone).empty()) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->unit, victim);
    EXPECT_EQ(probe.hitType, "unit");
    // The factor is recorded for head hits only; a body hit leaves it at 0.
    EXPECT_EQ(probe.extra->headFactor, std::string(c.zone) == "head" ? 1.5f : 0.0f);
}

// Crouched, the head begins at 38 and the fighter is missed at 50. Standing, it begins at 64 and
// the miss comes at 78. The height of 45 is listed for both postures, as a head when crouched and
// a body when standing.
INSTANTIATE_TEST_SUITE_P(Postures, BulletZoneTest,
                         ::testing::Values(ZoneCase{true, 45, "head"}, ZoneCase{true, 37, "body"},
                                           ZoneCase{true, 38, "head"}, ZoneCase{true, 50, ""},
                                           ZoneCase{false, 45, "body"}, ZoneCase{false, 63, "body"},
                                           ZoneCase{false, 64, "head"}, ZoneCase{false, 77, "head"},
                                           ZoneCase{false, 78, ""}, ZoneCase{false, 0, ""}));

// The side sign is always 1, so any head hit on a fighter facing left counts.
TEST_F(BulletTest, AHeadHitOnAFighterFacingLeftAlsoSetsTheBackFactor) {
    AI* victim = target(200, 100);
    Stats_Guns& gun = gunOf(kMelee);
    // 70 px above the feet of a standing fighter, inside the head zone of 64 to 77.
    Bullet& probe = probeAt(200, 170, gun);
    victim->view->setScaleX(1);
    probe.hitTestAll(0, 0, false);
    EXPECT_EQ(probe.extra->backFactor, 0);
    victim->view->setScaleX(-1);
    probe.hitTestAll(0, 0, false);
    EXPECT_EQ(probe.extra->backFactor, 1.5f);
    // The record still holds the back factor of the head hit; a new one shows what the body hit
    // alone sets.
    probe.extra = std::make_unique<TBulletExtra>();
    probe.y = 130;
    probe.hitTestAll(0, 0, false);
    EXPECT_EQ(probe.extra->backFactor, 0) << "body hits carry none";
}

TEST_F(BulletTest, TheOwnerTeammatesAndTheDeadAreNotHit) {
    AI* mate = target(100, 100, 1);
    AI* dead = target(150, 100);
    dead->status->damage(1000, shooter, &gunOf(kMelee), std::make_unique<TBulletExtra>().get(), true);
    ASSERT_TRUE(dead->isDead());
    Stats_Guns& gun = gunOf(kMelee);
    // The three points lie in the head zones of the shooter, the teammate and the dead fighter, in
    // that order.
    for (float px : {20.0f, 100.0f, 150.0f}) {
        Bullet& probe = probeAt(px, 170, gun);
        probe.hitTestAll(0, 0, false);
        // Asks for the unit and not for the result of the test, because a dead fighter may leave a
        // corpse at the same place that can be hit in its own right.
        EXPECT_EQ(probe.hit.unit, nullptr) << px;
    }
    EXPECT_EQ(lost(*mate), 0);
}

TEST_F(BulletTest, CorpsesInNeighbouringSlotsAreBothTested) {
    AI* first = target(100, 100);
    AI* second = target(200, 100);
    Stats_Guns& gun = gunOf(kMelee);
    TBulletExtra shot;
    PhysActor* corpse1 = physWorld_->createCorpse(first, nullptr, &gun, &shot);
    PhysActor* corpse2 = physWorld_->createCorpse(second, nullptr, &gun, &shot);
    // Makes sure the two corpses really lie in slots 0 and 1, next to each other, as the test is
    // about neighbours.
    ASSERT_EQ(physWorld_->corpses[1], corpse2);
    // The fighters are still alive and would be hit in place of their corpses, so they are moved
    // far away.
    first->setPosition(-500, -500);
    second->setPosition(-500, -500);
    EXPECT_EQ(probeAt(corpse1->x + 20, corpse1->y, gun).hitTestAll(0, 0, false)->corpse, corpse1);
    // The reach of a corpse ends at about 30 px: 29 below its centre is a hit, 31 to the side is
    // not.
    Bullet& probe = probeAt(corpse2->x, corpse2->y - 29, gun);
    ASSERT_NE(probe.hitTestAll(0, 0, false), nullptr);
    EXPECT_EQ(probe.hit.corpse, corpse2);
    EXPECT_EQ(probe.hitType, "corpse");
    EXPECT_EQ(probeAt(corpse2->x + 31, corpse2->y, gun).hitTestAll(0, 0, false), nullptr);
}

TEST_F(BulletTest, AnEnemyTurretIsHitInsideItsBoxOnly) {
    AI* enemy = target(300, 100);
    engine::RefPtr<Killstreak_Turret> turret = Killstreak_Turret::Create(game, enemy, 100, "turret", true);
    turret->setPosition(200, 150);
    game->addStreakObject(turret.get());
    Stats_Guns& gun = gunOf(kMelee);
    // The box hangs below the turret's position at (200, 150): 90 px below is inside, and so is
    // the corner 14 to the right and 56 below.
    EXPECT_EQ(probeAt(200, 60, gun).hitTestAll(0, 0, false)->turret, turret.get());
    EXPECT_EQ(probeAt(214, 94, gun).hitTestAll(0, 0, false)->turret, turret.get());
    // Each point is just outside in one direction: 55 below is too high, 110 below too low, and 15
    // to the side too far right.
    for (engine::Vec2 outside : {engine::Vec2{200, 95}, engine::Vec2{200, 40}, engine::Vec2{215, 60}})
        EXPECT_EQ(probeAt(outside.x, outside.y, gun).hitTestAll(0, 0, false), nullptr);
    // The side of a turret is that of its owner at the moment of the test; with an owner from the
    // shooter's team it is no longer a target.
    turret->owner = target(350, 100, 1);
    EXPECT_EQ(probeAt(200, 60, gun).hitTestAll(0, 0, false), nullptr);
}

TEST_F(BulletTest, AShotAtATurretTakesItsDamageOffTheTurretAndEnds) {
    AI* enemy = target(300, 100);
    engine::RefPtr<Killstreak_Turret> turret = Killstreak_Turret::Create(game, enemy, 100, "turret", true);
    turret->setPosition(200, 200);
    game->addStreakObject(turret.get());
    // Few hit points, so the loss is easy to read: the gun takes 10 and leaves 40.
    turret->hp = turret->hpMax = 50;
    Stats_Guns& gun = gunOf(kLineBasic);
    Bullet* shot = fire(kLineBasic, gun, shooter, kRight, 20, 120);
    EXPECT_EQ(shot->hitType, "killstreak");
    EXPECT_TRUE(shot->removed);
    EXPECT_FLOAT_EQ(turret->hp, 40);
}

TEST_F(BulletTest, AWallPassingRocketFliesOnThroughARedWall) {
    battleWith({{100, 0, 120, 200, {255, 0, 0, 255}}});
    // The battle was set up again with the wall, so the shooter is placed again as well.
    shooter = target(20, 100, 1);
    Stats_Guns& gun = gunOf(8, {0, 2, 0, 0, 0, 0, 0});
    // This setting of the gun is what lets the rocket go on after a red wall.
    gun.pre.rebound = 1;
    Bullet* shot = fire(8, gun, shooter, kRight, 80, 130);
    // Each tick's sub-steps end at a wall point: 100, 110, then through.
    tickShots(3);
    // One for each of the two ticks that ended at a wall point, 100 and 110.
    EXPECT_EQ(shot->extra->wallPass, 2);
    EXPECT_FALSE(shot->removed);
    EXPECT_GT(shot->x, 120);
}

TEST_F(BulletTest, APiercingShotFliesOnThroughAFighter) {
    AI* victim = target(100, 100);
    Stats_Guns& gun = gunOf(8, {0, 1, 0, 0, 0, 0, 0});
    // Lets the shot live on after hitting a fighter.
    gun.pre.passThrough = 1;
    Bullet* shot = fire(8, gun, shooter, kRight, 80, 130);
    tickShots(1);
    const float once = lost(*victim);
    EXPECT_GT(once, 0);
    // Nothing remembers the fighter: every tick that ends inside it hits again.
    tickShots(3);
    // The total includes the first tick: of the four ticks flown, three hit and the last ends
    // beyond the fighter.
    EXPECT_NEAR(lost(*victim), 3 * once, 1e-3f);
    EXPECT_FALSE(shot->removed);
    EXPECT_GT(shot->x, 113);
}

TEST_F(BulletTest, AHitDealsTheGunDamageOnceAndPointsTheOwnerAtTheVictim) {
    AI* victim = target(150, 100);
    // Shots of this kind travel and hit while they are being created, so the damage is there
    // before the first tick.
    Stats_Guns& gun = gunOf(kLineBasic);
    Bullet* shot = fire(kLineBasic, gun, shooter, kRight, 20, 130);
    EXPECT_EQ(shot->hitType, "unit");
    EXPECT_TRUE(shot->removed);
    const float once = lost(*victim);
    EXPECT_GT(once, 0);
    EXPECT_EQ(shooter->aimTarget->unit, victim);
    // More ticks than the removal countdown needs, so a second hit would show and the list has to
    // be empty.
    tickShots(4);
    EXPECT_EQ(lost(*victim), once);
    EXPECT_TRUE(game->bullets.empty());
}

struct SkinCase {
    const char* skin;
    float factor;
};

class BulletStarTest : public BulletTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(BulletStarTest, TheShootersHeroStarScalesItsHitsAndOddSkinsGetNoBonus) {
    const SkinCase c = GetParam();
    AI* victim = target(150, 100);
    Stats_Guns& gun = gunOf(kLineBasic);
    fire(kLineBasic, gun, shooter, kRight, 20, 130);
    const float plain = lost(*victim);
    // Full health again, so the second loss can be compared with the first.
    victim->status->health = 100;
    engine::RefPtr<UnitMC> view = UnitMC::Create(shooter, c.skin);
    UnitMC* kept = shooter->view;
    shooter->view = view.get();
    fire(kLineBasic, gun, shooter, kRight, 20, 130);
    // The borrowed view is released at the end of the test, so the shooter gets its own back
    // first.
    shooter->view = kept;
    EXPECT_NEAR(lost(*victim), plain * c.factor, 1e-4f);
}

// Numbers 1 to 12 are the accepted range, with 0 and 13 just outside it. A name without a number,
// with a sign or with three digits falls back to the factor 1, as does a name shorter than "hero".
INSTANTIATE_TEST_SUITE_P(Skins, BulletStarTest,
                         ::testing::Values(SkinCase{"hero1", 1}, SkinCase{"hero2", 0.95f}, SkinCase{"hero4", 1.1f},
                                           SkinCase{"hero12", 1.1f}, SkinCase{"hero0", 1}, SkinCase{"hero13", 1},
                                           SkinCase{"heroX", 1}, SkinCase{"hero", 1}, SkinCase{"h", 1},
                                           SkinCase{"", 1}, SkinCase{"hero123", 1}, SkinCase{"hero-1", 1}));

TEST_F(BulletTest, ADeflectingFighterSendsTheShotBackAndStillTakesTheHit) {
    AI* mirror = target(150, 100);
    mirror->status->mirrorTimer = 30;
    // The facing test compares the aim with the heading from the shooter to the hit.
    mirror->aimHeading = 90;
    Stats_Guns& gun = gunOf(kLineBasic);
    fire(kLineBasic, gun, shooter, kRight, 20, 130);
    EXPECT_GT(lost(*mirror), 0);
    ASSERT_EQ(game->bullets.size(), 2u);
    // The returned shot comes first: it is added while the original is still being set up, and the
    // original joins the list only after that.
    const Bullet& back = *game->bullets[0];
    EXPECT_EQ(back.unit, mirror);
    EXPECT_EQ(back.gun, &gun);
    EXPECT_TRUE(back.removed) << "made as a shot of the same kind";
}

TEST_F(BulletTest, ADeflectedShotMeetingAnotherDeflectorNeitherDeflectsNorDamages) {
    AI* mirror = target(150, 100);
    mirror->status->mirrorTimer = 30;
    mirror->aimHeading = 90;
    Stats_Guns& gun = gunOf(kLineBasic);
    auto record = std::make_unique<TBulletExtra>();
    record->fromPoint = true;
    // Marks the shot as one that has been deflected already. Without such a mark, two deflecting
    // fighters could send one shot back and forth for as long as both timers run.
    record->deflectedFrom = mirror;
    // Created by hand, as the shot needs its own record. With -1 pre-steps no move is made before
    // the march, whereas 0 would make one.
    game->addBullet(Bullet::create(kLineBasic, game, shooter, kRight, 20, 130, -1, &gun, std::move(record)));
    EXPECT_EQ(lost(*mirror), 0);
    EXPECT_EQ(game->bullets.size(), 1u);
}

TEST_F(BulletTest, AMeleeBlowIsNeverDeflected) {
    AI* mirror = target(150, 100);
    mirror->status->mirrorTimer = 30;
    Stats_Guns& gun = gunOf(kMelee);
    gun.melee = true;
    fire(kMelee, gun, shooter, kRight, 20, 130);
    // One shot in the list means that no return shot was made.
    EXPECT_EQ(game->bullets.size(), 1u);
    EXPECT_GT(lost(*mirror), 0);
}

TEST_F(BulletTest, ExplosionsReachTheShooterAndMatesMeasuredBelowTheirFeetButSpareTheDirectVictim) {
    // Blast distance is taken from a point 45 px below a fighter's feet. The hit is at about (140,
    // 60), so the shooter counts at (100, 55), 40 px away, and the mate at (150, 115), 56 px away;
    // both are within 60. The far fighter at (150, 215) is well outside.
    AI* victim = target(150, 20);
    AI* mate = target(150, 160, 1);
    AI* far = target(150, 260);
    Stats_Guns& gun = gunOf(kLineBasic);
    gun.splashRadius = 60;
    gun.splashFactor = 1;
    shooter->setPosition(100, 100);
    Bullet* shot = fire(kLineBasic, gun, shooter, kRight, 100, 60);
    EXPECT_EQ(shot->hit.unit, victim);
    EXPECT_FLOAT_EQ(shot->extra->splashX, shot->x);
    EXPECT_TRUE(shot->extra->smallSplash);
    EXPECT_GT(lost(*shooter), 0);
    EXPECT_GT(lost(*mate), 0) << "45 px below (150, 160) lies within 60 px of the hit";
    EXPECT_EQ(lost(*far), 0);
    const float direct = lost(*victim);
    victim->status->health = 100;
    // The same shot without a blast: equal damage proves that the first hit held no splash for its
    // victim.
    gun.splashRadius = 0;
    fire(kLineBasic, gun, shooter, kRight, 100, 60);
    EXPECT_FLOAT_EQ(lost(*victim), direct) << "the direct victim takes no splash";
}

TEST_F(BulletTest, ABigExplosiveGunMarksADirectHitAndTheRadiusPerkWidensTheBlast) {
    target(150, 100);
    AI* edge = target(150, 290);
    Stats_Guns& gun = gunOf(kLineBasic);
    gun.splashRadius = 80;
    Bullet* shot = fire(kLineBasic, gun, shooter, kRight, 20, 130);
    // A radius of 80 is no longer a small splash, while 60 in the test above still is.
    EXPECT_FALSE(shot->extra->smallSplash);
    EXPECT_EQ(lost(*edge), 0);
    // The edge fighter is measured at (150, 245), about 115 px from the hit at (140, 130). That is
    // beyond 80, but inside 80 x 1.5 = 120.
    shooter->info->activeSkills.setSkill("radius", 1.5f);
    fire(kLineBasic, gun, shooter, kRight, 20, 130);
    EXPECT_GT(lost(*edge), 0);
}

TEST_F(BulletTest, TheSplashKindSparesItsOwnerOnlyWhenItsFirstParameterIsZero) {
    AI* near = target(40, 100);
    Stats_Guns& gun = gunOf(kSplash);
    gun.splashRadius = 100;
    fire(kSplash, gun, shooter, kRight, 20, 100);
    // The shooter stands right in the blast, so only the parameter of 0 can have spared it.
    EXPECT_EQ(lost(*shooter), 0);
    EXPECT_GT(lost(*near), 0);
    Stats_Guns& bomb = gunOf(kSplash, {1, 0, 0, 0, 0, 0, 0});
    bomb.splashRadius = 100;
    fire(kSplash, bomb, shooter, kRight, 20, 100);
    EXPECT_GT(lost(*shooter), 0);
}

TEST_F(BulletTest, AnUnknownKindMakesNoShot) {
    Stats_Guns& gun = gunOf(0);
    // The known kinds run from 1 to 13; the values tried are the neighbours on both sides and a
    // negative one.
    for (int kind : {0, 14, -1}) EXPECT_EQ(Bullet::create(kind, game, shooter, 0, 0, 0, 0, &gun, nullptr), nullptr);
}

TEST_F(BulletTest, SetUpAndRemovalMarkTheOwnersShotInFlight) {
    Stats_Guns& gun = gunOf(kLineBasic);
    Bullet* shot = fire(kLineBasic, gun, shooter, kRight, 20, 130);
    EXPECT_FALSE(shooter->shotInFlight);
    EXPECT_TRUE(shot->removed);
    // Puts the shot back into flight by hand, so that removeMe has a live shot to end and a set
    // mark to clear.
    shot->removed = false;
    shooter->shotInFlight = true;
    shot->removeMe();
    EXPECT_FALSE(shooter->shotInFlight);
}

} // namespace
