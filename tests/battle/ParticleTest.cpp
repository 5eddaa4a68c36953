/*
 * These tests drive single particles tick by tick over the fixture's small map and check how each
 * kind moves, hits, changes its frame and finishes. A particle is made from a kind, an optional
 * motion record and a frame prefix, and then each EnterFrame call is one tick. State 0 means still
 * in flight; a hit moves the state on, and the later states pick the splash frames and the end.
 * Several tests reseed the random generator to replay the numbers a particle drew, so the order of
 * draws is part of what they check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ParticleFixture.h"
#include "battle/Effect.h"
#include "battle/Particle.h"
#include "battle/TParticleObject.h"
#include "core/Math2.h"
#include "core/UT.h"

namespace {

// Vertical speed counts downward while y grows upward: a record with -2 makes a particle rise 2 a
// tick.
std::unique_ptr<TParticleObject> speeds(float horizontal, float vertical) {
    return std::make_unique<TParticleObject>(horizontal, vertical);
}

class ParticleTest : public testsupport::ParticleFixture {
protected:
    // The record's ownership passes to Create, and a null one is allowed. The label "idle" adds
    // nothing to the frame names, while another label is appended after an underscore. The result
    // is held in a RefPtr so that it outlives the ticks of the test.
    engine::RefPtr<Particle> make(float x, float y, const std::string& kind, int noHitTicks,
                                  std::unique_ptr<TParticleObject> motion, const std::string& prefix,
                                  const std::string& label = "idle", int startFrame = 0) {
        Particle* particle =
            Particle::Create(game, x, y, kind, noHitTicks, std::move(motion), prefix, label, startFrame);
        // Not an ASSERT, since those return without a value and cannot stand in a function that
        // returns one.
        EXPECT_NE(particle, nullptr);
        return particle;
    }

    // Ticks until the particle finishes (at most `limit` ticks); answers the
    // tick it finished on, 0 when it did not.
    static int ticksToFinish(Particle& particle, int limit) {
        // Counts the calls made here, not the particle's age, so a test that has already ticked
        // the particle gets only the remaining ticks.
        for (int tick = 1; tick <= limit; ++tick) {
            particle.EnterFrame();
            if (particle.isFinished()) return tick;
        }
        return 0;
    }
};

struct TextCase {
    const char* kind;
    float risePerTick;
    int finishTick;
    bool frameFixed;
};

class FloatingTextTest : public ParticleTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FloatingTextTest, RisesEveryTickAndFinishesAfterItsLife) {
    const TextCase c = GetParam();
    engine::RefPtr<Particle> text = make(50, 100, c.kind, 0, nullptr, "expText", "idle", 3);
    EXPECT_EQ(text->isFrameFixed(), c.frameFixed);
    for (int tick = 1; tick <= c.finishTick; ++tick) {
        text->EnterFrame();
        EXPECT_EQ(text->isFinished(), tick == c.finishTick) << tick;
        // The tolerance is for slowText: adding 0.7 to a float 36 times gathers rounding error, so
        // an exact 125.2 cannot be expected.
        EXPECT_NEAR(text->getY(), 100 + c.risePerTick * static_cast<float>(tick), 1e-3f) << tick;
    }
    EXPECT_FLOAT_EQ(text->getX(), 50);
    // Finished particles stand still.
    text->EnterFrame();
    // The extra call does not raise the age either: it stays at 21 for "text" and 36 for
    // "slowText".
    EXPECT_EQ(text->getAge(), c.finishTick);
}

// "text" always shows frame 1; "slowText" keeps its given start frame.
INSTANTIATE_TEST_SUITE_P(Kinds, FloatingTextTest,
                         ::testing::Values(TextCase{"text", 1, 21, true}, TextCase{"slowText", 0.7f, 36, true}));

TEST_F(ParticleTest, TextShowsFrameOneWhateverTheStartFrame) {
    engine::RefPtr<Particle> text = make(50, 100, "text", 0, nullptr, "expText", "idle", 5);
    for (int tick = 0; tick < 3; ++tick) {
        text->EnterFrame();
        EXPECT_TRUE(shows(text->getSprite(), "expText1.png"));
    }
}

TEST_F(ParticleTest, SlowTextWithoutStartFrameCyclesItsFrames) {
    engine::RefPtr<Particle> text = make(50, 100, "slowText", 0, nullptr, "expText");
    std::vector<int> frames;
    for (int tick = 0; tick < 13; ++tick) {
        // Read before the tick, so the first entry is the frame the particle starts with. Thirteen
        // entries are enough to see the step from frame 11 back to 1.
        frames.push_back(text->getCurrentFrame());
        text->EnterFrame();
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2}));
}

struct MoveCase {
    const char* prefix;
    const char* label;
    int finishTick;
};

class MoveTest : public ParticleTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, DriftsWithItsRecordAndFinishesOnItsLastFrame) {
    const MoveCase c = GetParam();
    engine::RefPtr<Particle> puff = make(200, 200, "move", 0, speeds(3, -2), c.prefix, c.label);
    EXPECT_EQ(ticksToFinish(*puff, 50), c.finishTick);
    // The move of the finishing tick counts too. With four ember frames the puff ends at x = 200 +
    // 3 * 4 = 212 and y = 200 + 2 * 4 = 208.
    EXPECT_FLOAT_EQ(puff->getX(), 200 + 3.0f * static_cast<float>(c.finishTick));
    EXPECT_FLOAT_EQ(puff->getY(), 200 + 2.0f * static_cast<float>(c.finishTick));
    // The last frame is still drawn.
    const std::string stem = std::string(c.label) == "idle" ? c.prefix : std::string(c.prefix) + "_" + c.label;
    // One frame passes per tick, so the finishing tick is also the number of the last frame:
    // bigText_ready1.png and ember4.png.
    EXPECT_TRUE(shows(puff->getSprite(), stem + std::to_string(c.finishTick) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(FrameCounts, MoveTest, ::testing::Values(MoveCase{"bigText", "ready", 1}, MoveCase{"ember", "idle", 4}));

TEST_F(ParticleTest, WithoutARecordAParticleHasAZeroOne) {
    engine::RefPtr<Particle> still = make(200, 200, "move", 0, nullptr, "wind");
    const TParticleObject& record = still->getMotion();
    for (float field : {record.baseAngle, record.facing, record.wobbleA, record.wobbleB, record.horizontalSpeed,
                        record.verticalSpeed})
        EXPECT_EQ(field, 0);
    still->EnterFrame();
    // The particle's own node stays at the origin and only its sprite carries the map position.
    // Moving the node as well would shift the picture twice.
    EXPECT_EQ(still->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(still->getSprite()->getPosition(), engine::Vec2(200, 200));
}

TEST_F(ParticleTest, ALabelOtherThanIdleNamesTheFramePrefixUnderscoreLabel) {
    engine::RefPtr<Particle> text = make(200, 200, "text", 0, nullptr, "bigText", "headshot");
    text->EnterFrame();
    EXPECT_TRUE(shows(text->getSprite(), "bigText_headshot1.png"));
}

struct HitCase {
    float x, y;
    bool hits;
    const char* where;
};

class MapHitTest : public ParticleTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(MapHitTest, SolidPixelsAndThreeEdgesOfThePlayAreaHit) {
    const HitCase c = GetParam();
    engine::RefPtr<Particle> probe = make(c.x, c.y, "move", 0, nullptr, "wind");
    EXPECT_EQ(probe->hitTest(0, 0), c.hits) << c.where;
}

// The pairs close in on each border: 59.5 is floor and 60 is air, x = 400 is still inside and
// 400.5 is not. The top is open, so a particle may start far above the map and fall in.
INSTANTIATE_TEST_SUITE_P(Places, MapHitTest,
                         ::testing::Values(HitCase{200, 200, false, "open air"}, HitCase{200, 59.5f, true, "floor"},
                                           HitCase{200, 60, false, "just above the floor"},
                                           HitCase{105, 300, true, "wall"},
                                           HitCase{-0.5f, 200, true, "past the left edge"},
                                           HitCase{400, 200, false, "on the right edge"},
                                           HitCase{400.5f, 200, true, "past the right edge"},
                                           HitCase{200, -0.5f, true, "below the bottom"},
                                           HitCase{200, 5000, false, "above the top"}));

TEST_F(ParticleTest, NothingHitsWhileYoungerThanItsNoHitTicks) {
    // Text only rises, by 1 a tick, so it stays inside the wall at x = 105 while its age grows. A
    // change in the answer can then come only from the age.
    engine::RefPtr<Particle> probe = make(105, 200, "text", 3, nullptr, "expText");
    for (int age = 0; age < 3; ++age) {
        EXPECT_FALSE(probe->hitTest(0, 0)) << age;
        probe->EnterFrame();
    }
    // The age is now 3, which is no longer below the limit of 3.
    EXPECT_TRUE(probe->hitTest(0, 0));
    // No player fighter in this battle.
    EXPECT_FALSE(probe->hitTestPlayer());
}

TEST_F(ParticleTest, RainPassesThroughWallsForItsNoHitTicksThenStopsAndSplashes) {
    // x = 101 is inside the wall, so the drop is in solid pixels from the start and only its age
    // holds the hit back until the fifth tick.
    engine::RefPtr<Particle> rain = make(101, 390, "rain", 5, nullptr, "waterdrop");
    for (int tick = 1; tick <= 4; ++tick) {
        rain->EnterFrame();
        // Makes sure the state stays 0 because of the no-hit ticks and not because the drop has
        // left the wall.
        ASSERT_TRUE(solidAt(static_cast<int>(rain->getX()), static_cast<int>(rain->getY()))) << tick;
        EXPECT_EQ(rain->getState(), 0) << tick;
        EXPECT_TRUE(shows(rain->getSprite(), "waterdrop1.png"));
    }
    // Both values are taken before the tick that hits, because the hit sets the speed to 0. A
    // speed of 4 would lower the drop by 4 + 4.5 = 8.5.
    const float y = rain->getY();
    const float vy = rain->getSpeedY();
    rain->EnterFrame();
    EXPECT_EQ(rain->getState(), 1);
    // It drops by this tick's fall and the next one's, then stands.
    EXPECT_FLOAT_EQ(rain->getY(), y - vy - (vy + 0.5f));
    EXPECT_EQ(rain->getSpeedY(), 0);
    // The splash shows frames 2 to 6 and ends as the frame reaches 7.
    for (int frame = 2; frame <= 6; ++frame) {
        EXPECT_FALSE(rain->isFinished());
        rain->EnterFrame();
        EXPECT_TRUE(shows(rain->getSprite(), "waterdrop" + std::to_string(frame) + ".png")) << frame;
    }
    EXPECT_TRUE(rain->isFinished());
}

TEST_F(ParticleTest, AWaterdropFallsFasterEachTickAndSplashesOnTheFloor) {
    // The drop starts 20 above the floor, so it has some ticks of free fall before it touches.
    engine::RefPtr<Particle> drop = make(200, 80, "waterdrop", 0, nullptr, "waterdrop");
    int hitTick = 0;
    float lastSpeed = drop->getSpeedY();
    for (int tick = 1; tick <= 40 && hitTick == 0; ++tick) {
        drop->EnterFrame();
        if (drop->getState() != 0) {
            hitTick = tick;
        } else {
            EXPECT_FLOAT_EQ(drop->getSpeedY(), lastSpeed + 0.5f);
            EXPECT_GE(drop->getY(), kFloorTop);
        }
        lastSpeed = drop->getSpeedY();
    }
    // A hit on the first tick would mean that the checks of the fall above never ran.
    ASSERT_GT(hitTick, 1);
    // The tick of the hit is already spent, so five remain, one for each of the frames 2 to 6.
    EXPECT_EQ(ticksToFinish(*drop, 20), 5);
}

TEST_F(ParticleTest, AShellBouncesOnItsFirstTouchDampsLaterOnesAndSettlesTwentyTicksAfter) {
    auto record = std::make_unique<TParticleObject>();
    record->baseAngle = 10;
    record->facing = 1;
    seed(5);
    engine::RefPtr<Particle> shell = make(200, 30, "shell", 0, std::move(record), "shell", "pistol");
    // The same seed replays the draws Create has just made. The horizontal speed uses the first
    // angle and the vertical speed the second, so these draws must stay in this order. Each angle
    // lies between 10 - 110 - 15 = -115 and 10 - 110 + 15 = -85.
    seed(5);
    const float a1 = 10 - 110 + UT::rand(-15, 15);
    const float a2 = 10 - 110 + UT::rand(-15, 15);
    const float vx0 = UT::xMoveToRot(a1, 8);
    const float vy0 = UT::yMoveToRot(a2, 8);
    EXPECT_FLOAT_EQ(shell->getSpeedX(), vx0);
    EXPECT_FLOAT_EQ(shell->getSpeedY(), vy0);

    // At y = 30 the shell is inside the floor, so its very first tick is the first touch.
    shell->EnterFrame();
    EXPECT_EQ(shell->getState(), 1);
    EXPECT_TRUE(shows(shell->getSprite(), "shell_pistol1.png"));
    EXPECT_FLOAT_EQ(shell->getSpeedX(), vx0 * 0.6f);
    // Gravity adds 1, then the first touch turns the speed, keeps 0.3 of it and kicks the shell up
    // by 5. From -7 this gives -6 * -0.3 - 5 = -3.2.
    const float vy1 = (vy0 + 1) * -0.3f - 5;
    EXPECT_FLOAT_EQ(shell->getSpeedY(), vy1);
    // Still in the floor: the touch turns the fall and damps it.
    shell->EnterFrame();
    ASSERT_TRUE(solidAt(static_cast<int>(shell->getX()), static_cast<int>(shell->getY())));
    // Later touches have no kick and keep 0.6 of the speed: -3.2 becomes -2.2 * -0.6 = 1.32.
    EXPECT_FLOAT_EQ(shell->getSpeedY(), (vy1 + 1) * -0.6f);
    EXPECT_EQ(shell->getState(), 2);
    // The first touch was on tick 1 and one tick has passed since, so 19 of the twenty are left
    // and the shell finishes on tick 21.
    EXPECT_EQ(ticksToFinish(*shell, 40), 19);
}

TEST_F(ParticleTest, AShellInTheAirFallsUntilItTouches) {
    engine::RefPtr<Particle> shell = make(200, 200, "shell", 0, nullptr, "shell", "rifle");
    const float vy = shell->getSpeedY();
    shell->EnterFrame();
    EXPECT_EQ(shell->getState(), 0);
    // With nothing touched, gravity adds its 1 and neither the turn nor the damping applies.
    EXPECT_FLOAT_EQ(shell->getSpeedY(), vy + 1);
}

TEST_F(ParticleTest, ASparkThatHitsTurnsIntoASplashOfFramesTwoThreeAndFour) {
    seed(9);
    engine::RefPtr<Particle> spark = make(200, 30, "spark", 0, speeds(5, 0), "ember");
    EXPECT_EQ(spark->getSpeedX(), 5);
    spark->EnterFrame();
    seed(9);
    // The horizontal draw is made even though the record's 5 replaces it. It has to be drawn and
    // dropped here, or the two values below would be read one place too early.
    static_cast<void>(UT::rand(-2, 2));
    const float vy0 = UT::rand(-1, 3);
    const float bounce = UT::rand(0.2f, 0.5f);
    EXPECT_EQ(spark->getState(), 2);
    // The hit triples the horizontal speed, from 5 to 15.
    EXPECT_FLOAT_EQ(spark->getSpeedX(), 15);
    // Gravity of 0.5 is added before the bounce. A drawn speed of 1.5 with a bounce of 0.25 gives
    // -(0.25 * 2) = -0.5, a small rise.
    EXPECT_FLOAT_EQ(spark->getSpeedY(), -(bounce * (vy0 + 0.5f)));
    // The spark falls by its old speed and is then put back by the new one, so it ends at 30.5
    // whatever was drawn.
    EXPECT_FLOAT_EQ(spark->getY(), 30 - vy0 + (vy0 + 0.5f));

    // The tick of the hit is over before the loop starts, so its frame 2 is entered by hand. The
    // loop adds the other 18: seven of frame 2, ten of frame 3 and one of frame 4.
    std::string shown = "2";
    for (int tick = 2; !spark->isFinished() && tick < 40; ++tick) {
        spark->EnterFrame();
        for (const char* frame : {"1", "2", "3", "4"})
            if (shows(spark->getSprite(), std::string("ember") + frame + ".png")) shown += frame;
    }
    // 8 ticks of frame 2, 10 of frame 3, and frame 4 on the 18th tick after the hit.
    EXPECT_EQ(shown, "22222222" "3333333333" "4");
}

TEST_F(ParticleTest, ASparkInFlightShowsFrameOneAndTakesOnlyNonZeroSpeeds) {
    engine::RefPtr<Particle> spark = make(200, 300, "spark", 0, speeds(0, -4), "ember");
    // Zero in the record counts as not given. The vertical -4 is taken over, while the horizontal
    // speed keeps its random value between -2 and 2.
    EXPECT_EQ(spark->getSpeedY(), -4);
    EXPECT_LE(-2, spark->getSpeedX());
    EXPECT_LE(spark->getSpeedX(), 2);
    spark->EnterFrame();
    EXPECT_EQ(spark->getState(), 0);
    EXPECT_TRUE(shows(spark->getSprite(), "ember1.png"));
}

TEST_F(ParticleTest, AGeiserSplashesAsSoonAsItStartsToFall) {
    engine::RefPtr<Particle> geiser = make(200, 200, "geiser", 0, speeds(0, -10), "Ice");
    EXPECT_EQ(geiser->getSpeedY(), -10);
    std::string shown;
    for (int tick = 1; tick <= 40 && !geiser->isFinished(); ++tick) {
        geiser->EnterFrame();
        // A start speed of -10 that loses 0.5 a tick reaches 0 after 20 ticks, so tick 21 is the
        // first one of falling. No map is touched here; the turn alone starts the splash.
        EXPECT_EQ(geiser->getState() != 0, tick >= 21) << tick;
        for (const char* frame : {"1", "2", "3"})
            if (shows(geiser->getSprite(), std::string("Ice") + frame + ".png")) shown += frame;
    }
    // Rising for 20 ticks, then states 2 to 15.
    EXPECT_EQ(shown, std::string(20, '1') + std::string(8, '2') + std::string(6, '3'));
}

TEST_F(ParticleTest, AGeiserThatHitsSpreadsSideways) {
    // This one starts inside the floor, so the map ends its flight on the first tick, before its
    // speed could turn by itself.
    engine::RefPtr<Particle> geiser = make(200, 30, "geiser", 0, speeds(1, 3), "Ice");
    geiser->EnterFrame();
    EXPECT_FLOAT_EQ(geiser->getSpeedX(), 10);
    // The record's 3 is gone: the hit replaces the vertical speed with one between -2 and 2.
    EXPECT_LE(-2, geiser->getSpeedY());
    EXPECT_LE(geiser->getSpeedY(), 2);
    // The tick of the hit used state 2, which leaves states 3 to 15, or 13 ticks.
    EXPECT_EQ(ticksToFinish(*geiser, 40), 13);
}

TEST_F(ParticleTest, SnowLooksAtTheMapEveryThirdTickAndLeavesASplash) {
    engine::RefPtr<Particle> snow = make(200, 62, "snow", 0, nullptr, "snowFall");
    for (int tick = 1; tick <= 2; ++tick) {
        snow->EnterFrame();
        // The flake is already in the floor but goes on, because ticks 1 and 2 do not look at the
        // map. Snow can therefore sink a little before it stops.
        EXPECT_LT(snow->getY(), kFloorTop);
        EXPECT_FALSE(snow->isFinished()) << tick;
    }
    EXPECT_TRUE(game->effects.empty());
    snow->EnterFrame();
    EXPECT_TRUE(snow->isFinished());
    // The splash is a separate effect handed to the game's list, so it stays after the flake has
    // finished.
    ASSERT_EQ(game->effects.size(), 1u);
    const Effect& splash = *game->effects[0];
    EXPECT_EQ(splash.getFrameCount(), 7);
    // The effect sits at whole coordinates with the fraction cut off, so 55.8 becomes 55.
    EXPECT_EQ(splash.getX(), static_cast<int>(snow->getX()));
    EXPECT_EQ(splash.getY(), static_cast<int>(snow->getY()));
}

TEST_F(ParticleTest, SnowFallsWithoutGravity) {
    engine::RefPtr<Particle> snow = make(200, 300, "snow", 0, nullptr, "snowFall");
    const float vx = snow->getSpeedX();
    const float vy = snow->getSpeedY();
    for (int tick = 0; tick < 10; ++tick) snow->EnterFrame();
    // Ten equal steps. A gravity of 0.5, as the waterdrop has, would put the flake 22.5 lower, far
    // outside the tolerance.
    EXPECT_NEAR(snow->getY(), 300 - 10 * vy, 1e-3f);
    EXPECT_NEAR(snow->getX(), 200 + 10 * vx, 1e-3f);
    EXPECT_FALSE(snow->isFinished());
}

TEST_F(ParticleTest, ALeafSettlesOnAThirdTickAfterItsTenNoHitTicksThenFadesAndGoes) {
    engine::RefPtr<Particle> leaf = make(200, 30, "leaf", 0, nullptr, "leaves");
    // The leaf was made with 0 no-hit ticks and has 10 all the same, so the kind sets its own
    // value.
    EXPECT_EQ(leaf->getNoHitTicks(), 10);
    for (int tick = 1; tick <= 101; ++tick) {
        leaf->EnterFrame();
        // The leaf lies in the floor from the start, but tick 9 is too early and tick 12 is the
        // next third tick. From there the state grows by one a tick: 1 on tick 12, 61 on tick 72
        // and 90 on tick 101, where the leaf finishes.
        EXPECT_EQ(leaf->getState(), tick < 12 ? 0 : tick - 11) << tick;
        EXPECT_EQ(leaf->isFinished(), tick == 101) << tick;
        // State 61 shows frame (61 - 60) / 10 + 4.
        if (tick == 72) {
            EXPECT_TRUE(shows(leaf->getSprite(), "leaves4.png"));
        }
    }
}

TEST_F(ParticleTest, AFairyWobblesFromItsRandomPhases) {
    engine::RefPtr<Particle> fairy = make(200, 200, "fairy", 0, nullptr, "fairy");
    // Copied before the tick, because the tick itself moves the phases on, A by 1 and B by 2, and
    // uses the new values for the step.
    const float a = fairy->getMotion().wobbleA;
    const float b = fairy->getMotion().wobbleB;
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    fairy->EnterFrame();
    EXPECT_FLOAT_EQ(fairy->getX(), 200 + UT::xMoveToRot(a + 1, 1));
    EXPECT_FLOAT_EQ(fairy->getY(), 200 - UT::yMoveToRot(b + 2, 0.6f));
    // 0 is the answer for "did not finish": a fairy has no end of its own within these ticks.
    EXPECT_EQ(ticksToFinish(*fairy, 1000), 0);
}

TEST_F(ParticleTest, AFishShowsFrameOneSwimmingRightAndTwoSwimmingLeft) {
    engine::RefPtr<Particle> fish = make(200, 200, "fish", 0, nullptr, "fairy_fish");
    std::set<std::string> seen;
    for (int tick = 0; tick < 1000; ++tick) {
        fish->EnterFrame();
        // Read after the tick, so it is the phase that this tick's frame was chosen from.
        const bool right = UT::xMoveToRot(fish->getMotion().wobbleA, 1) > 0;
        const char* expected = right ? "fairy_fish1.png" : "fairy_fish2.png";
        ASSERT_TRUE(shows(fish->getSprite(), expected)) << tick;
        seen.insert(expected);
    }
    // Without this, a fish that swam one way for the whole run would pass the loop.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(fish->isFinished());
}

TEST_F(ParticleTest, ParticlesFreezeWhileTheBattleIsBeingLeft) {
    engine::RefPtr<Particle> rain = make(200, 300, "rain", 0, nullptr, "waterdrop");
    game->leaving = true;
    rain->EnterFrame();
    EXPECT_EQ(rain->getAge(), 0);
    EXPECT_EQ(rain->getY(), 300);
    // The sprite appears with the first tick that really runs, so having none shows that the
    // frozen tick stopped before it drew.
    EXPECT_EQ(rain->getSprite(), nullptr);
    game->leaving = false;
}

} // namespace
