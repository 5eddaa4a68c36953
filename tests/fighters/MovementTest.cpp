/*
 * Checks how a fighter walks, falls, jumps, climbs, crouches and leans against a collision image.
 * Most tests paint their terrain from blocks, let fighterOn() build a battle with one fighter on
 * it, hold keys and step the movement with tick(), then read the movement's fields and the
 * fighter's labels. Only the movement is stepped, so states that the view's frame scripts would
 * clear, such as a hard landing or a climb, stay set until the test clears them. Positions count
 * upward from the map's bottom, while vy is positive downward. The last tests run on the street
 * map's own image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "battle/ArenaFixture.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "fighters/AI.h"
#include "fighters/Movement.h"

namespace {

using engine::Color4B;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr int kMapWidth = 1000;
constexpr int kMapHeight = 1000;
// The floor's top: a fighter on it rests at this height.
constexpr float kFloor = 100;

// A box of the collision image in map coordinates: columns [x0, x1), heights
// [y0, y1).
struct Block {
    int x0, x1, y0, y1;
    Color4B colour = kRed;
};

// Open space with a red floor under kFloor, then the blocks in order.
engine::Image* makeImage(const std::vector<Block>& blocks) {
    // All zero bytes are transparent black, which hitTest takes as open space.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kMapWidth * kMapHeight * 4), 0);
    const auto paint = [&](const Block& block) {
        // Height y lies in image row 1000 - y, so height 1 is the bottom row 999 and height 1000
        // is row 0. Height 0 would be row 1000, past the end of the buffer, so the loop starts at
        // 1.
        for (int y = std::max(block.y0, 1); y < std::min(block.y1, kMapHeight + 1); ++y) {
            const int row = kMapHeight - y;
            for (int x = std::max(block.x0, 0); x < std::min(block.x1, kMapWidth); ++x) {
                std::uint8_t* p = &rgba[static_cast<std::size_t>((row * kMapWidth + x) * 4)];
                p[0] = block.colour.r;
                p[1] = block.colour.g;
                p[2] = block.colour.b;
                p[3] = block.colour.a;
            }
        }
    };
    // The floor fills heights up to 99 only, so feet at 100 are in open space with solid ground
    // one pixel below.
    paint({0, kMapWidth, 0, static_cast<int>(kFloor)});
    // Later blocks overwrite earlier ones, so a transparent block can cut a hole into the ground.
    for (const Block& block : blocks) paint(block);
    auto* image = new engine::Image();
    image->initWithRawData(rgba.data(), kMapWidth, kMapHeight);
    image->autorelease();
    return image;
}

class MovementTest : public testsupport::ArenaFixture {
protected:
    void TearDown() override {
        // Lets go of the fighter before the base fixture takes down the battle it was created in.
        fighter_.reset();
        ArenaFixture::TearDown();
    }

    // A started battle on the blocks with a spawned fighter at (x, y).
    AI* fighterOn(const std::vector<Block>& blocks, float x, float y) {
        map.mapWidth = kMapWidth;
        map.mapHeight = kMapHeight;
        FightLoading::pGuideImage1 = makeImage(blocks);
        game = makeGame();
        arena = makeArena();
        arena->InitBgImg();
        game->started = true;
        return placeFighter(x, y);
    }

    AI* placeFighter(float x, float y) {
        // Replacing the reference releases the fighter before it; move is then pointed at the new
        // one's movement, since the old pointer goes with its fighter.
        fighter_ = AI::Create(game, &record);
        fighter_->setPosition(x, y);
        testsupport::endSpawn(*fighter_);
        move = fighter_->movement.get();
        return fighter_.get();
    }

    // The movement's share of the fighter's tick.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            move->resetMods();
            move->EnterFrame();
        }
    }
    // Ticks until the fighter stands on ground, at most `limit` ticks.
    int tickUntilGrounded(int limit) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (!move->airborne) return i;
        }
        return -1;
    }
    void hold(int keys) { fighter_->keyMask = keys; }
    float x() const { return fighter_->getPositionX(); }
    float y() const { return fighter_->getPositionY(); }
    // The row the feet stand in; settling leaves them up to a pixel over
    // the ground's top.
    float row() const { return std::floor(y()); }

    UnitInfo record;
    Game* game = nullptr;
    Arena* arena = nullptr;
    Movement* move = nullptr;

private:
    engine::RefPtr<AI> fighter_;
};

TEST_F(MovementTest, RestsOnFlatGroundAtOneHeightTickAfterTick) {
    AI* fighter = fighterOn({}, 500, kFloor);
    for (int i = 0; i < 50; ++i) {
        tick();
        ASSERT_EQ(y(), kFloor) << "tick " << i;
        EXPECT_FALSE(move->airborne);
        EXPECT_FALSE(move->hitTest(0, 0));
        EXPECT_TRUE(move->hitTest(0, 1));
    }
    EXPECT_EQ(fighter->animLabel, "idle");
    EXPECT_EQ(fighter->getRotation(), 0);
}

TEST_F(MovementTest, SnapsDownOntoGroundAFewPixelsBelow) {
    fighterOn({}, 500, kFloor + 7);
    tick();
    // The gap of 7 px closes in one tick without a fall. The feet settle half a pixel over the
    // ground's top, which is why other tests compare row(): floor(100.5) = 100.
    EXPECT_EQ(y(), kFloor + 0.5f);
    EXPECT_FALSE(move->airborne);
}

TEST_F(MovementTest, FallsUnderGravityAndLands) {
    AI* fighter = fighterOn({}, 500, 300);
    tick();
    EXPECT_TRUE(move->airborne);
    EXPECT_FLOAT_EQ(move->vy, 0.8f);
    tick();
    EXPECT_FLOAT_EQ(move->vy, 1.6f);
    // Gravity adds 0.8 a tick from the first, but airTicks starts counting on the second, so it is
    // one behind the ticks in the air.
    EXPECT_EQ(move->airTicks, 1);
    ASSERT_GT(tickUntilGrounded(100), 0);
    EXPECT_EQ(row(), kFloor);
    EXPECT_EQ(move->vy, 0);
    EXPECT_EQ(move->airTicks, 0);
    EXPECT_FALSE(move->hardLanding);
    EXPECT_EQ(fighter->animLabel, "land");
}

TEST_F(MovementTest, FallingIsCappedAtTwentyPixelsPerTick) {
    fighterOn({}, 500, 990);
    // The cap is reached after 25 ticks, as 25 * 0.8 = 20. In 40 ticks the fall covers at most 260
    // + 15 * 20 = 560 px, so the fighter is still well above the floor.
    tick(40);
    EXPECT_TRUE(move->airborne);
    EXPECT_EQ(move->vy, 20);
}

TEST_F(MovementTest, ALongFallLandsHardAndStopsWalkingAndJumping) {
    gVar::game_conf[3] = 1;
    AI* fighter = fighterOn({}, 500, 990);
    fighter->playerControlled = true;
    // The drop of 890 px takes more than 50 ticks, well past the 39 that make a landing hard.
    ASSERT_GT(tickUntilGrounded(100), 39);
    EXPECT_TRUE(move->hardLanding);
    EXPECT_EQ(fighter->animLabel, "landhard");
    EXPECT_EQ(fighter->shakeX, 8);
    EXPECT_EQ(fighter->shakeY, 16);

    // The hard landing doesn't run out by itself: keys and jump requests have no effect until the
    // flag is cleared.
    hold(Unit::keyRight);
    tick(5);
    EXPECT_EQ(move->vx, 0);
    EXPECT_EQ(fighter->animLabel, "landhard");
    move->doJump(0);
    EXPECT_FALSE(move->airborne);

    move->hardLanding = false; // the view's frame script
    tick();
    EXPECT_GT(move->vx, 0);
    EXPECT_EQ(fighter->animLabel, "run1");
}

TEST_F(MovementTest, HardLandingStartsAtThirtyNineFallingTicks) {
    for (const int ticks : {38, 39}) {
        fighterOn({}, 500, kFloor + 0.5f);
        // Half a pixel above the ground and already falling, so this single tick is the landing
        // and only the preset airTicks decides its kind.
        move->airborne = true;
        move->vy = 1;
        move->airTicks = ticks;
        tick();
        EXPECT_FALSE(move->airborne) << ticks;
        EXPECT_EQ(move->hardLanding, ticks >= 39) << ticks;
    }
}

TEST_F(MovementTest, LandingLabelsFollowTheKeysAndFacing) {
    struct Case {
        int keys;
        bool facingLeft;
        const char* label;
    };
    const Case cases[] = {
        {0, false, "land"},
        {Unit::keyRight, false, "landrun1"},
        {Unit::keyLeft, true, "landrun1"},
        {Unit::keyLeft, false, "landrunback1"},
        {Unit::keyRight, true, "landrunback1"},
    };
    // The label compares the key with the facing: moving the way the fighter faces gives landrun,
    // moving against it landrunback, and no key a plain land.
    for (const Case& c : cases) {
        AI* fighter = fighterOn({}, 500, kFloor + 0.5f);
        fighter->facingLeft = c.facingLeft;
        move->airborne = true;
        move->vy = 1;
        hold(c.keys);
        tick();
        EXPECT_EQ(fighter->animLabel, c.label) << c.keys << " " << c.facingLeft;
    }
}

TEST_F(MovementTest, StandingStillResetsAJumpOrFallViewLabel) {
    AI* fighter = fighterOn({}, 500, kFloor);
    fighter->view->label = "jump";
    tick();
    // A leftover jump label is cleared once the fighter stands, while a run label is left alone.
    EXPECT_EQ(fighter->view->label, "nothing");
    fighter->view->label = "run1";
    tick();
    EXPECT_EQ(fighter->view->label, "run1");
}

TEST_F(MovementTest, WalkingAcceleratesToTheTopSpeedAndBrakes) {
    AI* fighter = fighterOn({}, 300, kFloor);
    hold(Unit::keyRight);
    // Each tick adds 1.8 until the top speed: the sixth would reach 10.8 and is cut to 9.5.
    const float expected[] = {1.8f, 3.6f, 5.4f, 7.2f, 9.0f, 9.5f, 9.5f};
    for (const float v : expected) {
        tick();
        EXPECT_FLOAT_EQ(move->vx, v);
    }
    EXPECT_EQ(fighter->animLabel, "run1");
    EXPECT_EQ(y(), kFloor);

    hold(0);
    // Braking takes 1.7 a tick. From 2.7 that would leave 1.0, but the last step goes straight to
    // 0, so the walk doesn't creep to a halt.
    const float braking[] = {7.8f, 6.1f, 4.4f, 2.7f, 0};
    for (const float v : braking) {
        tick();
        EXPECT_NEAR(move->vx, v, 1e-4f);
    }
    EXPECT_EQ(fighter->animLabel, "idle");
}

TEST_F(MovementTest, CrouchedWalkingAndTheAirHaveTheirOwnSpeeds) {
    fighterOn({}, 500, kFloor);
    hold(Unit::keyLeft | Unit::keyDown);
    tick(10);
    EXPECT_TRUE(move->crouched);
    EXPECT_FLOAT_EQ(move->vx, -4);

    fighterOn({}, 500, 600);
    hold(Unit::keyLeft);
    tick();
    EXPECT_FLOAT_EQ(move->vx, -1.8f); // still on the ground when the step began
    // Steering in the air is weaker than on the ground: 1.4 a tick to speed up (1.8 + 1.4 = 3.2)
    // and 0.4 to slow down (3.2 - 0.4 = 2.8).
    tick();
    EXPECT_FLOAT_EQ(move->vx, -3.2f);
    hold(0);
    tick();
    EXPECT_FLOAT_EQ(move->vx, -2.8f);
}

TEST_F(MovementTest, RunLabelsNameTheSideAgainstTheFacing) {
    struct Case {
        int keys;
        bool facingLeft;
        bool fixedAim;
        const char* label;
    };
    const Case cases[] = {
        {Unit::keyRight, false, false, "run1"},
        {Unit::keyLeft, true, false, "run1"},
        {Unit::keyLeft, false, false, "runback1"},
        {Unit::keyRight, true, false, "runback1"},
        {Unit::keyRight | Unit::keyDown, false, false, "duckrun"},
        {Unit::keyRight | Unit::keyDown, true, false, "duckrunback"},
        {Unit::keyLeft, false, true, "run1"},
        {Unit::keyDown, false, false, "duck"},
    };
    // With a fixed aim the facing follows the walk, so walking left from a right facing gives run1
    // and not runback1. Without it the aim must stay put, which the marker value 123 shows.
    for (const Case& c : cases) {
        record.getExtra().fixedAim = c.fixedAim;
        AI* fighter = fighterOn({}, 500, kFloor);
        fighter->playerControlled = true;
        fighter->facingLeft = c.facingLeft;
        fighter->aimX = 123;
        hold(c.keys);
        tick();
        EXPECT_EQ(fighter->animLabel, c.label) << c.keys << " " << c.facingLeft << " " << c.fixedAim;
        if (!c.fixedAim) {
            EXPECT_EQ(fighter->aimX, 123) << c.keys << " " << c.facingLeft;
        }
    }
}

TEST_F(MovementTest, AFixedAimLooksAheadOfTheWalk) {
    record.getExtra().fixedAim = true;
    AI* fighter = fighterOn({}, 500, kFloor);
    fighter->playerControlled = true;
    hold(Unit::keyLeft);
    tick();
    // The aim lies 200 px ahead of where the fighter stood before this tick's step: 500 - 200 =
    // 300, although it has moved to 498.2 by now.
    EXPECT_EQ(fighter->aimX, 300);
    EXPECT_EQ(fighter->aimY, kFloor);
    hold(Unit::keyRight);
    tick();
    // Subtracting vx undoes the step just made and gives the x the aim was taken from.
    EXPECT_FLOAT_EQ(fighter->aimX, x() - move->vx + 200);
}

TEST_F(MovementTest, TheRunNumberComesFromTheRecord) {
    record.runAnim = 2;
    AI* fighter = fighterOn({}, 500, kFloor);
    fighter->facingLeft = true;
    hold(Unit::keyRight);
    tick();
    EXPECT_EQ(fighter->animLabel, "runback2");
}

TEST_F(MovementTest, AWallStopsTheWalkWithoutAClimb) {
    // The wall rises 300 px over the floor, too high for a climb. The walk stops with x between
    // 382 and 383, about 18 px before the wall's edge at 400, because the body and not just the
    // feet is kept out.
    AI* fighter = fighterOn({{400, 430, 0, 400}}, 300, kFloor);
    hold(Unit::keyRight);
    for (int i = 0; i < 40; ++i) {
        tick();
        ASSERT_LT(x(), 383) << "tick " << i;
    }
    EXPECT_GE(x(), 382);
    EXPECT_EQ(move->climbDir, 0);
    EXPECT_EQ(y(), kFloor);
    EXPECT_EQ(fighter->animLabel, "run1");
}

TEST_F(MovementTest, WalksUpAndDownOnePixelSteps) {
    // Two steps up of one pixel each, then a drop of two pixels at x 500. The fighter has to
    // follow them all without becoming airborne.
    fighterOn({{400, 450, 0, 101}, {450, 500, 0, 102}}, 380, kFloor);
    hold(Unit::keyRight);
    float highest = 0;
    for (int i = 0; i < 20; ++i) {
        tick();
        EXPECT_FALSE(move->hitTest(0, 0)) << "tick " << i;
        EXPECT_FALSE(move->airborne) << "tick " << i;
        if (x() >= 400 && x() < 450) {
            EXPECT_EQ(row(), 101);
        }
        highest = std::max(highest, row());
    }
    EXPECT_EQ(highest, 102);
    EXPECT_GE(x(), 500);
    EXPECT_EQ(row(), kFloor);
}

TEST_F(MovementTest, AWallAtTheSideStartsAClimbBySize) {
    struct Case {
        int side;
        int height;
        int climbSize;
        const char* viewLabel;
        float vy;
    };
    // The ledge's height over the feet picks the climb: 21 to 40 px is small and starts upward at
    // 7, 41 to 55 px is big and starts at 10, and anything lower or higher is no climb. In the
    // rows without a climb the label and vy are not compared.
    const Case cases[] = {
        {1, 20, 0, "idle", 0},
        {1, 21, 1, "climbsmall", -7},
        {1, 40, 1, "climbsmall", -7},
        {1, 41, 2, "climbbig", -10},
        {1, 55, 2, "climbbig", -10},
        {1, 56, 0, "idle", 0},
        {-1, 30, 1, "climbsmall", -7},
        {-1, 45, 2, "climbbig", -10},
        {-1, 60, 0, "idle", 0},
    };
    for (const Case& c : cases) {
        const int top = static_cast<int>(kFloor) + c.height;
        const Block wall = c.side > 0 ? Block{520, 560, 0, top} : Block{440, 480, 0, top};
        AI* fighter = fighterOn({wall}, 500, kFloor);
        hold(c.side > 0 ? Unit::keyRight : Unit::keyLeft);
        int climbTick = 0;
        // Stops at the first tick with a climb, because vy is compared with its starting value and
        // later ticks would change it.
        for (int i = 1; i <= 10 && climbTick == 0; ++i) {
            tick();
            if (move->climbDir != 0) climbTick = i;
        }
        const std::string name = std::to_string(c.side) + " " + std::to_string(c.height);
        if (c.climbSize == 0) {
            EXPECT_EQ(climbTick, 0) << name;
            continue;
        }
        ASSERT_GT(climbTick, 0) << name;
        EXPECT_EQ(move->climbDir, c.side) << name;
        EXPECT_EQ(move->climbSize, c.climbSize) << name;
        EXPECT_FALSE(move->climbFromAir) << name;
        EXPECT_EQ(fighter->view->label, c.viewLabel) << name;
        EXPECT_EQ(move->vy, c.vy) << name;
    }
}

TEST_F(MovementTest, LedgeClimbsOfBothSizesEndOnTheLedge) {
    for (const int height : {30, 45}) {
        const int top = static_cast<int>(kFloor) + height;
        fighterOn({{520, 700, 0, top}}, 480, kFloor);
        hold(Unit::keyRight);
        bool onTop = false;
        for (int i = 0; i < 40 && !onTop; ++i) {
            tick();
            // All three must hold in the same tick: standing, at the ledge's height and past its
            // edge at x 520.
            onTop = !move->airborne && row() == static_cast<float>(top) && x() >= 520;
        }
        EXPECT_TRUE(onTop) << height << ": at " << x() << ", " << y();
        EXPECT_EQ(move->climbDir, 1);
        move->climbDir = 0; // the view's frame script ends the climb
        hold(0);
        tick(5);
        EXPECT_EQ(row(), static_cast<float>(top)) << height;
    }
}

TEST_F(MovementTest, AClimbFromTheAirIsMarkedAsSuch) {
    // The ledge at 145 is 45 px over the floor but only 35 px over these feet, so the climb is a
    // small one: the height counts from the feet.
    fighterOn({{520, 700, 0, 145}}, 505, kFloor + 10);
    move->airborne = true;
    hold(Unit::keyRight);
    tick();
    EXPECT_EQ(move->climbDir, 1);
    EXPECT_EQ(move->climbSize, 1);
    EXPECT_TRUE(move->climbFromAir);
}

TEST_F(MovementTest, JumpsOffTheGroundAndLandsAgain) {
    AI* fighter = fighterOn({}, 500, kFloor);
    move->doJump(0);
    // The jump lifts the feet 6 px at once, clear of the ground, before any tick moves them.
    EXPECT_EQ(y(), kFloor + 6);
    EXPECT_EQ(move->vy, -13);
    EXPECT_TRUE(move->airborne);
    EXPECT_TRUE(move->jumped);
    EXPECT_EQ(fighter->view->label, "jump");
    tick();
    // The first tick moves by the full 13 px and gravity takes effect from the next: 106 + 13 =
    // 119.
    EXPECT_EQ(y(), kFloor + 19);
    EXPECT_TRUE(move->airborne);
    float apex = 0;
    for (int i = 0; i < 60 && move->airborne; ++i) {
        tick();
        apex = std::max(apex, y());
    }
    EXPECT_FALSE(move->airborne);
    EXPECT_EQ(row(), kFloor);
    // The steps shrink by 0.8 from 13 and add up to about 112 px, so the top is near 106 + 112 =
    // 218.
    EXPECT_GT(apex, kFloor + 100);
    EXPECT_LT(apex, kFloor + 120);
}

TEST_F(MovementTest, JumpStrengthFollowsTheJumpFactor) {
    fighterOn({}, 500, kFloor);
    move->jumpMod = 1.5f;
    move->doJump(0);
    EXPECT_FLOAT_EQ(move->vy, -19.5f);
}

TEST_F(MovementTest, JumpRequestsAreRefusedByEachBlockingState) {
    struct Case {
        const char* name;
        void (*block)(Game&, Movement&, Unit&);
    };
    const Case cases[] = {
        {"not started", [](Game& g, Movement&, Unit&) { g.started = false; }},
        {"crouched", [](Game&, Movement& m, Unit&) { m.crouched = true; }},
        {"climbing", [](Game&, Movement& m, Unit&) { m.climbDir = 1; }},
        {"hard landing", [](Game&, Movement& m, Unit&) { m.hardLanding = true; }},
        {"spawn guard", [](Game&, Movement&, Unit& u) { u.status->spawnGuard = 45; }},
    };
    for (const Case& c : cases) {
        AI* fighter = fighterOn({}, 500, kFloor);
        // An accepted jump would switch this off, so finding it still set shows that the refusal
        // came before anything was changed.
        move->lowGravity = true;
        c.block(*game, *move, *fighter);
        move->doJump(0);
        move->doJump(1);
        EXPECT_EQ(y(), kFloor) << c.name;
        EXPECT_EQ(move->vy, 0) << c.name;
        EXPECT_FALSE(move->jumped) << c.name;
        EXPECT_TRUE(move->lowGravity) << c.name;
    }
}

TEST_F(MovementTest, ALateJumpCountsUpToFourTicksAfterLeavingTheGround) {
    struct Case {
        int ticksInAir;
        bool viaPad;
        bool jumps;
    };
    // After n ticks airTicks is n - 1, so 5 ticks are the last that still allow a jump and 6 are
    // too late. A request through doJump2 is refused in the air even after 2 ticks.
    const Case cases[] = {{2, false, true}, {5, false, true}, {6, false, false}, {2, true, false}};
    for (const Case& c : cases) {
        fighterOn({}, 500, 700);
        tick(c.ticksInAir);
        const float before = move->vy;
        if (c.viaPad) {
            move->doJump2(0);
        } else {
            move->doJump(0);
        }
        EXPECT_EQ(move->jumped, c.jumps) << c.ticksInAir;
        // The late jump adds to the fall already under way: after 5 ticks vy is 4, and the jump
        // makes it -9.
        EXPECT_FLOAT_EQ(move->vy, c.jumps ? before - 13 : before) << c.ticksInAir;
    }
}

TEST_F(MovementTest, ASecondJumpInTheAirIsRefused) {
    fighterOn({}, 500, kFloor);
    move->doJump(0);
    // 20 ticks bring vy to -13 + 20 * 0.8 = 3, so the fighter is past the top and falling again.
    tick(20);
    ASSERT_GT(move->vy, 0);
    const float vy = move->vy;
    move->doJump(0);
    EXPECT_EQ(move->vy, vy);
}

TEST_F(MovementTest, ALowCeilingKeepsTheFighterCrouched) {
    // The ceiling leaves 44 px over the floor, enough for a crouched fighter but not for a
    // standing one, so letting go of the key changes nothing and a jump is refused.
    const int ceiling = static_cast<int>(kFloor) + 44;
    AI* fighter = fighterOn({{200, 600, ceiling, 400}}, 400, kFloor);
    hold(Unit::keyDown);
    tick();
    EXPECT_TRUE(move->crouched);
    EXPECT_EQ(fighter->animLabel, "duck");
    hold(0);
    tick(5);
    EXPECT_TRUE(move->crouched);
    EXPECT_EQ(y(), kFloor);
    move->doJump(0);
    EXPECT_FALSE(move->airborne);

    hold(Unit::keyRight);
    // At the crouched speed of 4 px a tick, 60 ticks lead out from under the ceiling's end at x
    // 600, where the fighter can rise.
    tick(60);
    EXPECT_GT(x(), 620);
    hold(0);
    tick();
    EXPECT_FALSE(move->crouched);
}

TEST_F(MovementTest, TheDownKeyDoesNotCrouchInTheAirOrAfterAHardLanding) {
    fighterOn({}, 500, 500);
    hold(Unit::keyDown);
    tick(3);
    EXPECT_FALSE(move->crouched);

    fighterOn({}, 500, kFloor);
    move->hardLanding = true;
    hold(Unit::keyDown);
    tick();
    EXPECT_FALSE(move->crouched);
}

// A ramp rising one pixel per two to the right from x 300 to 500, then a
// plateau at kFloor + 100.
std::vector<Block> ramp() {
    std::vector<Block> blocks;
    // Integer division gives each pair of columns the same height: 300 and 301 stay at 100, 302
    // and 303 are at 101, up to 199 at column 499. Each block is one column wide because x1 is
    // left out.
    for (int x = 300; x < 500; ++x) blocks.push_back({x, x + 1, 0, static_cast<int>(kFloor) + (x - 300) / 2});
    blocks.push_back({500, 800, 0, static_cast<int>(kFloor) + 100});
    return blocks;
}

TEST_F(MovementTest, WalkingFollowsASlopeUpAndDown) {
    fighterOn(ramp(), 200, kFloor);
    hold(Unit::keyRight);
    for (int i = 0; i < 40; ++i) {
        tick();
        ASSERT_FALSE(move->airborne) << "up, tick " << i << " at " << x();
        ASSERT_FALSE(move->hitTest(0, 0));
    }
    EXPECT_GT(x(), 500);
    EXPECT_EQ(row(), kFloor + 100);

    hold(Unit::keyLeft);
    for (int i = 0; i < 60; ++i) {
        tick();
        // Going down is the harder half: the ground falls away under each step, and the feet must
        // be pulled down to it without a fall starting.
        ASSERT_FALSE(move->airborne) << "down, tick " << i << " at " << x();
    }
    EXPECT_LT(x(), 300);
    EXPECT_EQ(row(), kFloor);
}

TEST_F(MovementTest, TheBodyLeansWithTheSlope) {
    AI* fighter = fighterOn(ramp(), 400, kFloor + 50);
    tick();
    EXPECT_EQ(y(), kFloor + 50);
    // The probes look 10 px to each side and count downward, so higher ground gives the smaller
    // number. Over 20 px the ramp rises 10, hence right minus left is -10.
    EXPECT_EQ(move->probeRight - move->probeLeft, -10);
    const float target =
        UT::getRotation(-10, static_cast<float>(move->probeLeft), 10, static_cast<float>(move->probeRight)) - 90;
    EXPECT_NEAR(target, -26.57f, 0.01f);
    // The lean closes 30 percent of the gap each tick: 0.3 * -26.57 is about -7.97 after the
    // first. After 40 more ticks the rest is too small to measure.
    EXPECT_NEAR(fighter->view->leanAngle, 0.3f * target, 1e-3f);
    tick(40);
    EXPECT_NEAR(fighter->view->leanAngle, target, 0.01f);
    EXPECT_EQ(fighter->getRotation(), fighter->view->leanAngle);

    move->airborne = true;
    // Rising fast keeps the fighter off the ground for this tick. The lean then eases back towards
    // upright by the same 30 percent, leaving 0.7 of it.
    move->vy = -15;
    tick();
    EXPECT_NEAR(fighter->view->leanAngle, 0.7f * target, 0.01f);
}

TEST_F(MovementTest, NoLeanBeforeTheSpawnHasFinished) {
    AI* fighter = fighterOn(ramp(), 400, kFloor + 50);
    fighter->spawnReady = false;
    // Easing alone would still leave about 12 * 0.7^5 = 2 degrees after 5 ticks, so an exact 0
    // shows that the lean is set upright at once.
    fighter->view->leanAngle = 12;
    tick(5);
    EXPECT_EQ(fighter->view->leanAngle, 0);
    EXPECT_EQ(fighter->getRotation(), 0);
}

TEST_F(MovementTest, NoLeanAtAnEdgeWithNothingUnderOneSide) {
    // The second block clears everything from x 505 on. The feet at 500 still have ground, but the
    // right probe at 510 hangs over the hole and reads 20, and the body stays upright and doesn't
    // tip towards the drop.
    AI* fighter = fighterOn({{0, 1000, 0, 400}, {505, 1000, 0, 1000, Color4B(0, 0, 0, 0)}}, 500, 400);
    tick(10);
    EXPECT_EQ(y(), 400);
    EXPECT_EQ(move->probeRight, 20);
    EXPECT_EQ(fighter->view->leanAngle, 0);
}

TEST_F(MovementTest, HitTestKnowsTheSolidColoursAndLooksDownForPositiveDy) {
    struct Case {
        Color4B colour;
        bool solid;
    };
    // Colours have to match exactly, as 254 in place of 255 already makes red open. Alpha doesn't
    // matter for red: fully transparent red is still solid.
    const Case cases[] = {
        {{255, 0, 0, 255}, true},      {{255, 255, 255, 255}, true}, {{0, 255, 255, 255}, true},
        {{0, 120, 255, 255}, true},    {{52, 82, 116, 255}, true},   {{34, 78, 128, 255}, true},
        {{145, 169, 197, 255}, true},  {{51, 105, 255, 255}, true},  {{255, 0, 0, 0}, true},
        {{254, 0, 0, 255}, false},     {{50, 0, 0, 255}, false},     {{102, 153, 255, 255}, false},
        {{0, 102, 255, 255}, false},   {{0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // A single pixel at x 600 and height 300: from (580, 310) an offset of 20 right and 10
        // down hits it, and the same offset upward looks at height 320, which is open.
        fighterOn({{600, 601, 300, 301, c.colour}}, 580, 310);
        EXPECT_EQ(move->hitTest(20, 10), c.solid)
            << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b) << "," << int(c.colour.a);
        EXPECT_FALSE(move->hitTest(20, -10));
    }
}

TEST_F(MovementTest, ASlowFallIsCappedAtFourPixelsPerTickUntilTheFirstLanding) {
    record.getExtra().slowFall = 1;
    fighterOn({}, 500, 900);
    move->reset();
    ASSERT_TRUE(move->lowGravity);
    tick(40);
    EXPECT_FLOAT_EQ(move->vy, 4);
    // At 4 px a tick the fall of 800 px takes about 200 ticks, within the limit of 400.
    ASSERT_GT(tickUntilGrounded(400), 0);
    EXPECT_FALSE(move->lowGravity);
    move->hardLanding = false; // the view's frame script
    move->doJump(0);
    tick(20);
    // Normal gravity again after the landing: 20 ticks at 0.8 on a jump of -13 give 3.
    EXPECT_NEAR(move->vy, -13 + 20 * 0.8f, 1e-4f);
}

TEST_F(MovementTest, AJumpEndsTheSlowFall) {
    record.getExtra().slowFall = 1;
    fighterOn({}, 500, kFloor);
    move->reset();
    move->doJump(0);
    EXPECT_FALSE(move->lowGravity);
}

TEST_F(MovementTest, AnOnlyOnceSlowFallHoldsForTheFirstSpawnOfEachFighter) {
    TExtra shared;
    shared.slowFall = 1;
    shared.onlyOnce = true;
    record.attachExtra(&shared);
    AI* fighter = fighterOn({}, 500, 900);
    Movement first(*fighter);
    first.reset();
    EXPECT_TRUE(first.lowGravity);
    // The second reset of the same movement finds the slow fall used up.
    first.reset();
    EXPECT_FALSE(first.lowGravity);

    Movement second(*fighter); // another fighter's movement on the same record
    second.reset();
    // The use is remembered in the movement and not in the shared extra, whose slowFall stays 1,
    // so one fighter can't use it up for another.
    EXPECT_TRUE(second.lowGravity);
    EXPECT_EQ(shared.slowFall, 1);
    // The record belongs to the fixture and outlives this local extra, so it must not keep
    // pointing at it.
    record.attachExtra(nullptr);
}

TEST_F(MovementTest, KeysAreDroppedBeforeTheStartAndDuringTheSpawnGuard) {
    AI* fighter = fighterOn({}, 500, kFloor);
    game->started = false;
    hold(Unit::keyRight);
    tick();
    // The keys are wiped and not just ignored, so a key held too early doesn't start a walk later
    // by itself.
    EXPECT_EQ(fighter->keyMask, 0);
    EXPECT_EQ(move->vx, 0);

    game->started = true;
    fighter->status->spawnGuard = 45;
    hold(Unit::keyLeft);
    tick();
    EXPECT_EQ(fighter->keyMask, 0);
    EXPECT_EQ(move->vx, 0);
}

TEST_F(MovementTest, TheTutorialWaitsFreezeThePlayerOnTheGuideMap) {
    struct Case {
        int step;
        bool player;
        bool frozen;
    };
    const Case cases[] = {{12, true, true}, {17, true, true}, {13, true, false}, {12, false, false}};
    for (const Case& c : cases) {
        map.key = "guide";
        // Placed in mid-air: a fighter that is allowed to move starts falling in the first tick,
        // so the airborne flag tells whether it was frozen.
        AI* fighter = fighterOn({}, 500, 500);
        fighter->playerControlled = c.player;
        game->guideStep = c.step;
        tick();
        EXPECT_EQ(move->airborne, !c.frozen) << c.step << " " << c.player;
    }
}

TEST_F(MovementTest, ResetReturnsToStandingAtRest) {
    fighterOn({}, 500, kFloor);
    move->vx = 5;
    move->vy = -3;
    // Without a slow fall on the record, reset() also clears lowGravity; with one it would switch
    // it on.
    move->jumped = move->airborne = move->crouched = move->hardLanding = move->lowGravity = true;
    move->climbDir = 1;
    move->climbSize = 2;
    move->airTicks = 12;
    move->jumpMod = 3;
    move->conveyorX = 5;
    move->onConveyor = true;
    move->reset();
    EXPECT_EQ(move->vx, 0);
    EXPECT_EQ(move->vy, 0);
    EXPECT_FALSE(move->jumped || move->airborne || move->crouched || move->hardLanding || move->lowGravity);
    EXPECT_EQ(move->climbDir, 0);
    EXPECT_EQ(move->climbSize, 0);
    EXPECT_EQ(move->airTicks, 0);
    // The jump factor goes back to 1, its neutral value, since it multiplies the jump's strength.
    EXPECT_EQ(move->jumpMod, 1);
    EXPECT_EQ(move->conveyorX, 0);
    EXPECT_FALSE(move->onConveyor);
}

TEST_F(MovementTest, AConveyorPushAddsToTheWalk) {
    fighterOn({}, 500, kFloor);
    hold(Unit::keyRight);
    // The two halves of tick() are written out so that the push can be set between them, right
    // before EnterFrame uses it.
    move->resetMods();
    move->conveyorX = 5; // the ground colour's push
    move->EnterFrame();
    // 500 + 5 + 1.8: the push moves the fighter but stays out of vx, so it doesn't build up from
    // tick to tick.
    EXPECT_FLOAT_EQ(x(), 506.8f);
    EXPECT_FLOAT_EQ(move->vx, 1.8f);
}

TEST_F(MovementTest, AFighterDeepInsideTerrainStaysWhereItIs) {
    // The feet are 600 px below the surface, too deep to be pushed out, so the fighter is held in
    // place and doesn't fall through the ground.
    fighterOn({{0, 1000, 0, 900}}, 500, 300);
    tick();
    EXPECT_EQ(x(), 500);
    EXPECT_EQ(y(), 300);
    EXPECT_FALSE(move->airborne);
}

class MovementStreetTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        useGeneratedAssets();
        Stats_Maps::Init();
        MatchSettings::useMap = Stats_Maps::getMap("street");
        auto* image = new engine::Image();
        ASSERT_TRUE(image->initWithImageFile("arena/map/street/color.png"));
        image->autorelease();
        FightLoading::pGuideImage1 = image;
        game = makeGame();
        arena = makeArena();
        arena->InitBgImg();
        game->started = true;
    }
};

TEST_F(MovementStreetTest, AFighterLandsOnTheFloorAndStaysOnTheFloorsWhileRunningAndJumping) {
    // Uses the battle made in SetUp; fighterOn() would replace the street image with painted
    // blocks.
    placeFighter(500, 400);
    ASSERT_GT(tickUntilGrounded(200), 0);
    EXPECT_TRUE(move->hitTest(0, 1));
    EXPECT_FALSE(move->hitTest(0, 0));
    const float floor = y();
    tick(20);
    EXPECT_EQ(y(), floor);

    const int width = MatchSettings::useMap->mapWidth;
    // Each entry is held for 150 ticks, so the 3000 ticks run through the five of them four times.
    const int pattern[] = {Unit::keyRight, Unit::keyRight | Unit::keyUp, Unit::keyLeft, Unit::keyDown | Unit::keyLeft,
                           0};
    for (int i = 0; i < 3000; ++i) {
        const int keys = pattern[(i / 150) % 5];
        hold(keys);
        // A request every 40 ticks, so that jumps start from many places along the floors.
        if ((keys & Unit::keyUp) && i % 40 == 0) move->doJump(0);
        // Does the part of the view's frame scripts: without clearing the climb and the hard
        // landing, the fighter would stay stuck in them and refuse further jumps.
        if (move->climbDir != 0 && !move->airborne) move->climbDir = 0;
        move->hardLanding = false;
        tick();
        ASSERT_FALSE(move->hitTest(0, 0)) << "tick " << i << " at " << x() << ", " << y();
        ASSERT_GT(x(), 0) << "tick " << i;
        ASSERT_LT(x(), static_cast<float>(width)) << "tick " << i;
        ASSERT_GT(y(), 0) << "tick " << i;
    }
}

} // namespace
