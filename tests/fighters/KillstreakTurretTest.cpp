/*
 * Drives a turret by calling its EnterFrame once per tick and checks its fall, its scan for
 * targets, its firing, the damage it takes and the ways it ends. The fixture paints a small map
 * with a floor and a pillar and puts the owner at x 60 in the air; turret() then drops a turret
 * from the owner's position and gives its gun small, known numbers. Fighters and bullets are not
 * ticked here, so a candidate stays where the test put it and bullets pile up to be counted. The
 * scan clock starts at landing, so scan tests go through landThenRun first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "content/Stats_Classes.h"
#include "content/TExtra.h"
#include "core/UT.h"
#include "fighters/Bullet.h"
#include "fighters/CTarget.h"
#include "fighters/Killstreak_Turret.h"
#include "fighters/StreakObject.h"

namespace {

constexpr engine::Color4B kAir{0, 0, 0, 0};
constexpr engine::Color4B kWall{255, 255, 255, 255};
// Ground up to this height; a turret dropped on it stands at kStandY.
constexpr int kGround = 50;
constexpr float kStandY = kGround + 3;
// A pillar at head height (y + 40 of a standing turret), x 136 to 145.
constexpr int kPillarLeft = 136;
constexpr int kPillarRight = 145;

class KillstreakTurretTest : public testsupport::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        Stats_Classes::Init();
        // A standing turret's head is at 53 + 40 = 93, inside the pillar's heights of 85 to 100,
        // so the pillar blocks a nearly level shot, while fighters can still be placed on the open
        // floor behind it.
        battleOnPainted([](int x, int y) {
            const bool pillar = x >= kPillarLeft && x <= kPillarRight && y >= 85 && y <= 100;
            return y <= kGround || pillar ? kWall : kAir;
        });
        layer_ = engine::Node::create();
        game->fighterLayer = layer_.get();
        owner = addFighter(60, 120, 10, 1);
    }

    // A turret of the owner with a 100 px reach and a 2-tick fire delay.
    Killstreak_Turret* turret(int duration = 1000, const std::string& kind = "turret") {
        Killstreak_Turret* made = Killstreak_Turret::Create(game, owner, duration, kind, true);
        game->addStreakObject(made);
        if (made->gun) {
            // One unit of range is 10 px, so 10 gives the reach of 100 px that the scan cases are
            // measured against.
            made->gun->range = 10;
            made->gun->fireDelay = 2;
            made->gun->pellets = 3;
        }
        return made;
    }

    static void ticks(Killstreak& object, int count) {
        for (int i = 0; i < count; ++i) object.EnterFrame();
    }

    // Ticks until it lands, then `count` more; ends the test when it never lands.
    static void landThenRun(Killstreak_Turret& object, int count) {
        // The cap makes a turret without ground below it fail the assertion and not loop forever.
        // ASSERT_TRUE returns from the enclosing function, which therefore has to return void.
        for (int i = 0; i < 100 && !object.deployed; ++i) object.EnterFrame();
        ASSERT_TRUE(object.deployed);
        ticks(object, count);
    }

    AI* owner = nullptr;

private:
    // Holds a reference, so that the layer handed to the game as a pointer lives as long as the
    // fixture.
    engine::RefPtr<engine::Node> layer_;
};

TEST_F(KillstreakTurretTest, FallsFasterToTheGroundAndDeploysOnIt) {
    Killstreak_Turret* made = turret();
    EXPECT_EQ(made->getParent(), game->fighterLayer);
    EXPECT_EQ(made->getPositionX(), 60);
    EXPECT_EQ(made->getPositionY(), 120);
    made->EnterFrame();
    made->EnterFrame();
    EXPECT_EQ(made->fallSpeed, 2);
    // The speed grows by one before each step: 120 - 1 - 2 = 117.
    EXPECT_EQ(made->getPositionY(), 117);
    landThenRun(*made, 0);
    EXPECT_EQ(made->getPositionY(), kStandY);
    EXPECT_EQ(made->tickCount, 0);
}

TEST_F(KillstreakTurretTest, TheFallSpeedStopsAt25) {
    owner->setPosition(60, 10000);
    Killstreak_Turret* made = turret();
    ticks(*made, 30);
    EXPECT_EQ(made->fallSpeed, Killstreak_Turret::maxFallSpeed);
    // The first 25 ticks speed up and cover 325 px, the last 5 run at the cap and cover 125, so y
    // ends at 9550, still far above the ground.
    EXPECT_EQ(made->getPositionY(), 10000 - (25 * 26 / 2 + 5 * 25));
    EXPECT_FALSE(made->hasEnded());
}

TEST_F(KillstreakTurretTest, FallingOutOfTheMapEndsIt) {
    battleOn(kAir);
    // The owner joins the new battle: the one it was made in is gone.
    owner->game = game;
    owner->setPosition(60, 190);
    Killstreak_Turret* made = turret();
    // 1 + 2 + ... + 19 = 190 brings it exactly to y 0, which still counts as inside the map; the
    // twentieth step goes below it.
    ticks(*made, 19);
    EXPECT_FALSE(made->hasEnded());
    made->EnterFrame();
    EXPECT_TRUE(made->hasEnded());
    EXPECT_FALSE(made->deployed);
}

TEST_F(KillstreakTurretTest, AFallingTurretEndsWithItsOwnerOrItsTime) {
    owner->setPosition(60, 10000);
    // The lifetime also runs out in the air: with 3 ticks the turret ends on the third, long
    // before it could land.
    Killstreak_Turret* timed = turret(3);
    ticks(*timed, 2);
    EXPECT_FALSE(timed->hasEnded());
    timed->EnterFrame();
    EXPECT_TRUE(timed->hasEnded());
    Killstreak_Turret* orphan = turret();
    orphan->EnterFrame();
    owner->die(owner, nullptr, nullptr);
    orphan->EnterFrame();
    EXPECT_TRUE(orphan->hasEnded());
}

TEST_F(KillstreakTurretTest, TheFirstScanComes40TicksAfterLanding) {
    AI* enemy = addFighter(120, kStandY, 10, 2);
    Killstreak_Turret* made = turret();
    landThenRun(*made, 39);
    EXPECT_EQ(made->target, nullptr);
    EXPECT_TRUE(game->bullets.empty());
    made->EnterFrame();
    EXPECT_EQ(made->target, enemy);
}

// One way to change the fighters between the landing and the first scan, and whether the scan
// should still pick the candidate.
struct CandidateCase {
    const char* what;
    std::function<void(AI& candidate, AI& owner)> arrange;
    bool chosen;
};

TEST_F(KillstreakTurretTest, ScansSkipWhoCannotBeShot) {
    // The candidate starts 60 px away. At x 161 it is 101 px away, just past the reach; at x 158
    // it is within reach at 98 px, but the line to it crosses the pillar. Stealth hides only at
    // the full level of 1, and two fighters of team 0 are still enemies.
    const std::vector<CandidateCase> cases{
        {"enemy in reach", [](AI&, AI&) {}, true},
        {"mate", [](AI& c, AI&) { c.team = 1; }, false},
        {"free-for-all owner", [](AI& c, AI& o) { c.team = o.team = 0; }, true},
        {"dead", [](AI& c, AI&) { c.die(&c, nullptr, nullptr); }, false},
        {"hidden", [](AI& c, AI&) { c.status->stealthLevel = 1; }, false},
        {"half hidden", [](AI& c, AI&) { c.status->stealthLevel = 0.9f; }, true},
        {"spawn guard", [](AI& c, AI&) { c.status->spawnGuard = 5; }, false},
        {"out of reach", [](AI& c, AI&) { c.setPositionX(161); }, false},
        {"behind the pillar", [](AI& c, AI&) { c.setPositionX(158); }, false},
    };
    for (const CandidateCase& c : cases) {
        // Each case gets fresh fighters, because the one before may have killed, hidden or moved
        // its own.
        game->units.clear();
        owner = addFighter(60, 120, 10, 1);
        AI* candidate = addFighter(120, kStandY, 10, 2);
        Killstreak_Turret* made = turret();
        made->gun->range = 10;
        landThenRun(*made, 0);
        c.arrange(*candidate, *owner);
        ticks(*made, 40);
        EXPECT_EQ(made->target == candidate, c.chosen) << c.what;
    }
}

TEST_F(KillstreakTurretTest, TheNearestEnemyInSightIsTheTarget) {
    // This enemy is 80 px away with the pillar in the line of sight, the other 30 px away on the
    // open side.
    addFighter(140, kStandY, 10, 2);
    AI* near = addFighter(30, kStandY, 10, 2);
    Killstreak_Turret* made = turret();
    landThenRun(*made, 40);
    EXPECT_EQ(made->target, near);
}

TEST_F(KillstreakTurretTest, TheHeadTurnsSixDegreesATickThenSnaps) {
    addFighter(120, kStandY, 10, 2);
    Killstreak_Turret* made = turret();
    landThenRun(*made, 40);
    // The angle runs from the head, 40 px over the turret's feet, to a point 35 px over the
    // target's feet.
    const float wanted = UT::getRotation(60, kStandY + 40, 120, kStandY + 35);
    EXPECT_FLOAT_EQ(made->headRotation, 6);
    EXPECT_FLOAT_EQ(made->view->headRotation, 6);
    // At 6 degrees a tick, 30 ticks allow 180 degrees more, enough to reach the wanted angle and
    // then stay on it without swinging past.
    for (int i = 0; i < 30; ++i) made->EnterFrame();
    EXPECT_FLOAT_EQ(made->headRotation, wanted);
    EXPECT_FLOAT_EQ(made->view->headRotation, wanted);
}

TEST_F(KillstreakTurretTest, FiresItsPelletsAtTheTargetAfterTheDelay) {
    AI* enemy = addFighter(120, kStandY, 10, 2);
    Killstreak_Turret* made = turret();
    landThenRun(*made, 39);
    made->EnterFrame();
    ASSERT_EQ(made->target, enemy);
    EXPECT_EQ(game->bullets.size(), 3U);
    EXPECT_EQ(made->fireTimer, 0);
    for (const auto& bullet : game->bullets) EXPECT_EQ(bullet->unit, owner);
    // The first salvo leaves in the tick that finds the target. With a delay of 2 the next two
    // ticks stay silent and the third fires again.
    ticks(*made, 2);
    EXPECT_EQ(game->bullets.size(), 3U);
    made->EnterFrame();
    EXPECT_EQ(game->bullets.size(), 6U);
}

TEST_F(KillstreakTurretTest, ASentryFiresItsOwnShots) {
    addFighter(120, kStandY, 10, 2);
    Killstreak_Turret* made = turret(1000, "sentry");
    EXPECT_EQ(made->view->type, StreakObject::sentry);
    // With no pellets the one bullet can't come from the gun's pellet count.
    made->gun->pellets = 0;
    landThenRun(*made, 40);
    EXPECT_EQ(game->bullets.size(), 1U);
}

TEST_F(KillstreakTurretTest, DamageEndsItAtZeroAndEndsTheOwnersStreak) {
    Killstreak_Turret* made = turret();
    owner->streakTimer = 100;
    ASSERT_GT(made->hpMax, 0);
    const float full = made->hpMax;
    made->damage(full / 2, nullptr);
    EXPECT_FLOAT_EQ(made->hp, full / 2);
    EXPECT_FLOAT_EQ(made->bar.current, made->bar.upper / 2);
    EXPECT_FALSE(made->hasEnded());
    // More than the health left, so this also checks that hp stops at 0 and doesn't go negative.
    made->damage(full, nullptr);
    EXPECT_EQ(made->hp, 0);
    EXPECT_TRUE(made->hasEnded());
    EXPECT_EQ(owner->streakTimer, 0);
    made->damage(full, nullptr);
    EXPECT_EQ(made->hp, 0);
}

TEST_F(KillstreakTurretTest, AnObjectThatIsNoTurretTakesNoDamage) {
    Killstreak_Turret* made = turret();
    made->isTurret = false;
    made->damage(10, nullptr);
    EXPECT_EQ(made->hp, made->hpMax);
}

TEST_F(KillstreakTurretTest, HeavyDeploymentStretchesLifeAndHealth) {
    // Measured before the skill is set, so that it is the plain health to compare with.
    const float base = turret()->hpMax;
    owner->info->activeSkills.setSkill("turret2", 1.5f);
    Killstreak_Turret* heavy = turret(360);
    EXPECT_EQ(heavy->duration, 540);
    EXPECT_FLOAT_EQ(heavy->hpMax, base * 1.5f);
}

TEST_F(KillstreakTurretTest, APermanentStreakLastsUntilTheOwnerDies) {
    TExtra extra;
    extra.permaStreak = true;
    owner->info->attachExtra(&extra);
    Killstreak_Turret* made = turret(10);
    EXPECT_EQ(made->duration, Killstreak_Turret::permanent);
    // Ten times the duration asked for, which a permanent turret ignores.
    landThenRun(*made, 100);
    EXPECT_FALSE(made->hasEnded());
    owner->die(owner, nullptr, nullptr);
    made->EnterFrame();
    EXPECT_TRUE(made->hasEnded());
}

TEST_F(KillstreakTurretTest, ItEndsWhenItsTimeIsUp) {
    Killstreak_Turret* made = turret(50);
    owner->streakTimer = 100;
    // The 50 ticks count from the landing: the fall before it takes none of them away.
    landThenRun(*made, 49);
    EXPECT_FALSE(made->hasEnded());
    made->EnterFrame();
    EXPECT_TRUE(made->hasEnded());
    EXPECT_EQ(owner->streakTimer, 0);
}

TEST_F(KillstreakTurretTest, AnEndedTurretStaysReadableAndStopsActing) {
    addFighter(120, kStandY, 10, 2);
    Killstreak_Turret* made = turret();
    landThenRun(*made, 40);
    CTarget aim;
    aim.setTarget(made);
    made->end(true);
    EXPECT_TRUE(aim.dead());
    EXPECT_EQ(aim.getPositionY(), kStandY);
    EXPECT_EQ(made->target, nullptr);
    // An ended turret ignores damage, so even a full hit leaves its hp above 0.
    made->damage(made->hpMax, nullptr);
    EXPECT_GT(made->hp, 0);
}

} // namespace
