/*
 * Checks which target the aimer picks and where it puts the aim point. The fixture supplies a
 * battle with a player and an aimer; a test then places enemies or turrets at offsets from the
 * player, calls the aimer and reads back the player's target, the game's aim point or the aimer's
 * state. A spawn guard of 0 makes a fighter eligible as a target and a guard of 1 takes it out of
 * the search. Targets and state carry over between calls in a test, so the order of its steps
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/Aimer.h"
#include "content/GunInfo.h"
#include "core/UT.h"
#include "fighters/CTarget.h"
#include "fighters/Guns.h"
#include "fighters/Killstreak_Turret.h"
#include "fighters/Status.h"
#include "fighters/UnitFixture.h"

namespace {

constexpr engine::Color4B kAir{0, 0, 0, 255};
constexpr float kPlayerX = 100;
constexpr float kPlayerY = 100;
// The panel's height: half the 480 px window plus 50.
constexpr float kHorizon = 290;

// A battle on an open map: the player's fighter of team 1 at (100, 100)
// holding a gun of the given name and range, and an automatic aimer.
class AimerTest : public testsupport::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        battleOn(kAir);
        player = addFighter(kPlayerX, kPlayerY, 10, 1);
        player->playerControlled = true;
        player->status->spawnGuard = 0;
        player->setDiffStats();
        game->player = player;
        aimer_ = Aimer::Create(game);
        aimer_->mode = 0;
        game->aimer = aimer_.get();
        // Needs the player's guns, so it has to come after the player is made.
        holdGun("fixturegun", 100);
    }

    // Undoes the set-up in reverse: the game's pointer to the aimer is cleared before the aimer is
    // released, and the base fixture goes last.
    void TearDown() override {
        game->streakObjects.clear();
        game->aimer = nullptr;
        aimer_.reset();
        UnitFixture::TearDown();
    }

    // setGuns() gets a bare address, so each gun is kept in guns_ until the test ends, even after
    // another one replaces it.
    void holdGun(const std::string& gunName, int range) {
        guns_.push_back(std::make_unique<GunInfo>(gunName, 1, 0, false));
        GunInfo& gun = *guns_.back();
        gun.stats = std::make_unique<Stats_Guns>();
        gun.stats->name = gunName;
        gun.stats->range = range;
        player->guns->setGuns(&gun, nullptr);
    }

    // Team 2 opposes the player's team 1, and the guard is lifted so that the search may choose
    // this fighter.
    AI* enemyAt(float x, float y) {
        AI* enemy = addFighter(x, y, 10, 2);
        enemy->status->spawnGuard = 0;
        return enemy;
    }

    // The owner decides the side, so a turret given to a mate or to the player is a friendly one.
    // Turrets enter the list in call order, which the turret test depends on.
    Killstreak_Turret* enemyTurretAt(AI* owner, float x, float y) {
        Killstreak_Turret* turret = Killstreak_Turret::Create(game, owner, 300, "turret", false);
        turret->setPosition(x, y);
        game->streakObjects.emplace_back(turret);
        return turret;
    }

    Aimer& aimer() { return *aimer_; }

    AI* player = nullptr;

private:
    engine::RefPtr<Aimer> aimer_;
    std::vector<std::unique_ptr<GunInfo>> guns_;
};

// Offsets from the player of a first and a later enemy, and which of them
// the search keeps (0 none, 1 the first, 2 the later one).
struct OrderCase {
    const char* name;
    engine::Vec2 first;
    engine::Vec2 later;
    int chosen;
};

// Flatness is the height difference from the player. In the first row 50 - 35 = 15 is within 20
// px, so the nearer enemy at 200 wins. In the third, 50 - 30 = 20 still counts as within, and the
// farther one loses. In the fourth, 50 - 29 = 21 is beyond it, and the flatter one wins although
// it is farther.
TEST_F(AimerTest, TheFlattestEnemyWinsAndWithin20PxOfItTheNearer) {
    const std::vector<OrderCase> cases{
        {"up to 20 px flatter and nearer", {300, 50}, {200, 35}, 2},
        {"up to 20 px flatter but farther", {200, 50}, {300, 35}, 1},
        {"exactly 20 px flatter but farther", {200, 50}, {300, 30}, 1},
        {"more than 20 px flatter and farther", {200, 50}, {400, 29}, 2},
        {"steeper though nearer", {300, 30}, {40, 31}, 1},
        {"the later one 550 px away", {600, 0}, {550, 0}, 0},
        {"the later one just inside 550 px", {600, 0}, {549, 0}, 2},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        AI* first = enemyAt(kPlayerX + c.first.x, kPlayerY + c.first.y);
        AI* later = enemyAt(kPlayerX + c.later.x, kPlayerY + c.later.y);
        // Set again for each row, because the row with nobody in reach leaves the aimer in
        // panelAim.
        aimer().state = Aimer::tracking;
        aimer().EnterFrame();
        // Indexed by the row's choice, so 0 stands for a null target.
        const std::vector<AI*> chosen{nullptr, first, later};
        EXPECT_EQ(player->aimTarget->unit, chosen[static_cast<std::size_t>(c.chosen)]);
        EXPECT_EQ(aimer().state, c.chosen == 0 ? Aimer::panelAim : Aimer::tracking);
        // Fighters stay in the battle after their row, so the guard hides them from the next one.
        first->status->spawnGuard = 1;
        later->status->spawnGuard = 1;
    }
}

TEST_F(AimerTest, MatesHiddenAndDisabledFightersAreSkipped) {
    // The three at 50, 60 and 70 px are level with the player, 40 px flatter than the open enemy.
    // Any of them would win if the search did not skip it.
    addFighter(kPlayerX + 50, kPlayerY, 10, 1)->status->spawnGuard = 0;
    enemyAt(kPlayerX + 60, kPlayerY)->status->stealthLevel = 1;
    enemyAt(kPlayerX + 70, kPlayerY)->status->spawnGuard = 1;
    AI* open = enemyAt(kPlayerX + 400, kPlayerY + 40);
    aimer().EnterFrame();
    EXPECT_EQ(player->aimTarget->unit, open);
}

TEST_F(AimerTest, WithNoFighterInReachTheLastVisibleEnemyTurretIsTheTarget) {
    // Both owners stand 3100 px from the player, out of reach, which leaves only turrets to choose
    // from.
    AI* owner = enemyAt(-3000, kPlayerY);
    AI* mate = addFighter(-3000, kPlayerY, 10, 1);
    enemyTurretAt(mate, kPlayerX + 50, kPlayerY);
    enemyTurretAt(player, kPlayerX + 60, kPlayerY);
    // This one is nearer, 200 px against 250, so a result of `later` shows that list order decides
    // and not distance.
    Killstreak_Turret* earlier = enemyTurretAt(owner, kPlayerX + 200, kPlayerY);
    Killstreak_Turret* later = enemyTurretAt(owner, kPlayerX + 250, kPlayerY);
    // An ended turret closes the list, so merely taking the last entry would fail the test.
    enemyTurretAt(owner, kPlayerX + 1200, kPlayerY)->end(false);
    aimer().EnterFrame();
    ASSERT_EQ(player->aimTarget->kind, CTarget::turretKind);
    EXPECT_EQ(player->aimTarget->turret, later);
    static_cast<void>(earlier);
}

TEST_F(AimerTest, ATargetCloserThan120PxIsAimedAtOneAimLengthAway) {
    // The distance is about 61 px, the root of 60² + 10², and so under the 120 px of the test's
    // name.
    const engine::Vec2 target{kPlayerX + 60, kPlayerY + 10};
    enemyAt(target.x, target.y);
    aimer().EnterFrame();
    float ox = 0;
    float oy = 0;
    UT::getXY(player->getPosition(), target, 150, ox, oy);
    // The casts drop the fraction, since the aim point is expected in whole pixels.
    EXPECT_FLOAT_EQ(game->aimTarget.x, static_cast<float>(static_cast<int>(kPlayerX + ox)));
    EXPECT_FLOAT_EQ(game->aimTarget.y, static_cast<float>(static_cast<int>(kPlayerY - oy + 30)));
}

// At 300 px the enemy's own position is used. The lift is 30 px standing, giving y = 100 + 40 + 30
// = 170, and 15 px crouched, giving 155.
TEST_F(AimerTest, AFarTargetIsAimedAtItselfLiftedByItsStance) {
    AI* enemy = enemyAt(kPlayerX + 300, kPlayerY + 40);
    aimer().EnterFrame();
    EXPECT_FLOAT_EQ(game->aimTarget.x, kPlayerX + 300);
    EXPECT_FLOAT_EQ(game->aimTarget.y, kPlayerY + 40 + 30);
    enemy->movement->crouched = true;
    aimer().EnterFrame();
    EXPECT_FLOAT_EQ(game->aimTarget.y, kPlayerY + 40 + 15);
}

TEST_F(AimerTest, ListedGunsRaiseTheAimButNotTheMarker) {
    struct LiftCase {
        const char* gun;
        float lift;
    };
    // For a target y of 200 the aim goes to 240, 220 and 200 in turn, while getPositionY() stays
    // at 200.
    for (const LiftCase& c : {LiftCase{"Tesla", 40}, LiftCase{"Vulcan", 20}, LiftCase{"AK12", 0}}) {
        SCOPED_TRACE(c.gun);
        holdGun(c.gun, 100);
        aimer().setMove2Target(300, 200);
        EXPECT_FLOAT_EQ(game->aimTarget.x, 300);
        EXPECT_FLOAT_EQ(game->aimTarget.y, 200 + c.lift);
        EXPECT_FLOAT_EQ(aimer().getPositionY(), 200);
    }
}

TEST_F(AimerTest, ManualModeOnlyPassesTheOffsetOnClampedTo999) {
    // In reach and level with the player, so an automatic search would take it; manual mode must
    // leave the target empty.
    AI* enemy = enemyAt(kPlayerX + 60, kPlayerY);
    aimer().mode = Aimer::manualMode;
    // In manual mode this is an offset whose y is turned over: (120, 80) puts the aim at (220,
    // 20).
    game->aimTarget = {120, 80};
    aimer().EnterFrame();
    EXPECT_FALSE(player->aimTarget->have());
    EXPECT_FLOAT_EQ(player->aimX, kPlayerX + 120);
    EXPECT_FLOAT_EQ(player->aimY, kPlayerY - 80);
    // Both parts exceed the clamp. The y of -1e30 becomes -999, and turning it over gives 100 +
    // 999 = 1099.
    game->aimTarget = {5000, -1e30f};
    aimer().EnterFrame();
    EXPECT_FLOAT_EQ(player->aimX, kPlayerX + 999);
    EXPECT_FLOAT_EQ(player->aimY, kPlayerY + 999);
    static_cast<void>(enemy);
}

TEST_F(AimerTest, TheLockOnAHitUnitHoldsWithin550PxOnly) {
    // Level with the player, so the ordinary search prefers it to the hit unit 100 px higher.
    // Keeping the hit unit therefore proves the lock.
    AI* flatter = enemyAt(kPlayerX + 200, kPlayerY);
    AI* hit = enemyAt(kPlayerX + 300, kPlayerY + 100);
    player->aimTarget->setTarget(hit);
    aimer().state = Aimer::lockedOnHit;
    aimer().EnterFrame();
    EXPECT_EQ(player->aimTarget->unit, hit);
    // Exactly 550 px is already out of reach, so the lock ends and the search runs in the same
    // call.
    hit->setPosition(kPlayerX + 550, kPlayerY);
    aimer().EnterFrame();
    EXPECT_EQ(player->aimTarget->unit, flatter);
    EXPECT_EQ(aimer().state, Aimer::tracking);
}

TEST_F(AimerTest, NothingInReachAimsAheadAtThePanelHeight) {
    game->aimTarget = {0, 0};
    aimer().EnterFrame();
    EXPECT_EQ(aimer().state, Aimer::panelAim);
    EXPECT_TRUE(aimer().directionHint);
    EXPECT_TRUE(aimer().directionRight);
    EXPECT_FLOAT_EQ(game->aimTarget.y, kHorizon);
    const float firstX = game->aimTarget.x;
    // Either side is accepted, x = 250 or x = -50; only keeping it on the next tick is required.
    EXPECT_TRUE(firstX == kPlayerX + 150 || firstX == kPlayerX - 150) << firstX;
    // A later tick keeps the chosen side.
    aimer().EnterFrame();
    EXPECT_FLOAT_EQ(game->aimTarget.x, firstX);
}

TEST_F(AimerTest, AnEmptyOrEndedTargetIsDroppedAndNoPlayerDoesNothing) {
    aimer().focusEnemy();
    EXPECT_EQ(aimer().state, Aimer::tracking);
    Killstreak_Turret* turret = enemyTurretAt(enemyAt(-3000, 0), kPlayerX + 50, kPlayerY);
    player->aimTarget->setTarget(turret);
    // The turret ends after it became the target, so focusEnemy() has to notice that by itself.
    turret->end(false);
    aimer().focusEnemy();
    EXPECT_FALSE(player->aimTarget->have());
    // Nothing is expected of the last call except that it returns without using the null player.
    game->player = nullptr;
    aimer().EnterFrame();
}

} // namespace
