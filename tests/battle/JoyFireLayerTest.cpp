/*
 * Drives the fire control with injected touches and checks the floats it hands to its fire
 * callback: a press value, aim angles in degrees and a release value. The first fixture builds a
 * layer without a battle and steps the frame clock by hand, since double taps depend on time. The
 * second takes the layer from a HUD in a running battle, for the rules that need a player or a
 * gun.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "HudFixture.h"
#include "battle/JoyFireLayer.h"
#include "battle/Joystick.h"
#include "engine/InputInjector.h"
#include "fighters/Guns.h"

namespace {

using engine::Vec2;

constexpr int kFinger = 5;
constexpr float kPress = Joystick::kFirePress;
constexpr float kRelease = Joystick::kFireRelease;

void down(Vec2 p) { engine::InputInjector::shared().touchBeganAtWorld(kFinger, p); }
void move(Vec2 p) { engine::InputInjector::shared().touchMovedAtWorld(kFinger, p); }
void up(Vec2 p) { engine::InputInjector::shared().touchEndedAtWorld(kFinger, p); }
void tap(Vec2 p) {
    down(p);
    up(p);
}

// A fire layer without a battle, placed as the HUD places it on an 854 x 480
// window, recording what it sends.
class JoyFireLayerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useGeneratedAssets();
        layer = addLayer();
    }

    // Replaces the layer under test and empties the records, so one test can run several cases
    // from a fresh start. The caller has to store the result in layer, because the next call
    // removes whatever that field points at.
    JoyFireLayer* addLayer() {
        if (layer) layer->removeFromParent();
        sent.clear();
        doubleTaps = 0;
        JoyFireLayer* made = JoyFireLayer::Create(nullptr, "fight/controlbg.png", "fight/controlbtn.png");
        made->setPosition(754, 100);
        made->fireCallback = [this](float value) { sent.push_back(value); };
        made->doubleTapCallback = [this] { ++doubleTaps; };
        made->onRun();
        scene->addChild(made);
        return made;
    }

    // The frame clock moves on by exactly `millis`.
    void passMillis(int millis) { director->mainLoop(static_cast<float>(millis) / 1000); }

    JoyFireLayer* layer = nullptr;
    std::vector<float> sent;
    int doubleTaps = 0;
};

// Half of 854 is 427, and that bound belongs to the right half. The touch that is taken also moves
// the layer under the finger and shrinks the dead zone from 30 to 20.
TEST_F(JoyFireLayerTest, ATouchOnTheLeftHalfIsNotTakenOneAtHalfTheWidthIs) {
    EXPECT_FLOAT_EQ(layer->deadZoneRadius, 30);
    down({426.9f, 200});
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(layer->touching);
    up({426.9f, 200});
    passMillis(500);
    down({427, 200});
    EXPECT_EQ(sent, std::vector<float>{kPress});
    EXPECT_TRUE(layer->touching);
    EXPECT_FLOAT_EQ(layer->deadZoneRadius, 20);
    EXPECT_EQ(layer->getPosition(), Vec2(427, 200));
}

// The time limit is strict: 219 ms pairs two taps and 220 does not. In place, 15 along one axis
// pairs and 16 does not, while 11 on both axes, about 15.6 in a straight line, still does.
TEST_F(JoyFireLayerTest, TapsCloseInTimeAndPlaceAreADoubleTapAndTheSecondDoesNotFire) {
    const struct {
        int millis;
        Vec2 second;
        bool doubled;
    } cases[] = {
        {219, {610, 205}, true},   {220, {610, 205}, false}, {219, {615, 200}, true},
        {219, {616, 200}, false},  {219, {611, 211}, true},  {0, {600, 200}, true},
    };
    for (const auto& c : cases) {
        layer = addLayer();
        passMillis(1000);
        tap({600, 200});
        passMillis(c.millis);
        down(c.second);
        // Dragging 100 to the right sends angle 0 from a touch that fires. After a double tap the
        // drag and the lift must stay silent too, so the shorter list stops at the first release.
        move({c.second.x + 100, c.second.y});
        up({c.second.x + 100, c.second.y});
        EXPECT_EQ(doubleTaps, c.doubled ? 1 : 0) << c.millis << " ms to " << c.second.x << "," << c.second.y;
        const std::vector<float> single{kPress, kRelease};
        const std::vector<float> twice{kPress, kRelease, kPress, 0, kRelease};
        EXPECT_EQ(sent, c.doubled ? single : twice) << c.millis << " ms to " << c.second.x << "," << c.second.y;
    }
}

// The taps come at 0, 200 and 400 ms. The second pairs with the first, and the third is also
// measured from the first, 400 ms back, so it fires. Were the second remembered instead, the third
// would be 200 ms behind it and pair again.
TEST_F(JoyFireLayerTest, ADoubleTapLeavesTheLastTapWhereItWas) {
    passMillis(1000);
    tap({600, 200});
    passMillis(200);
    tap({600, 200});
    passMillis(200);
    tap({600, 200});
    EXPECT_EQ(doubleTaps, 1);
    EXPECT_EQ(sent, (std::vector<float>{kPress, kRelease, kPress, kRelease}));
}

TEST_F(JoyFireLayerTest, AimingSendsTheAngleAndKeepsAnAimOffsetOfTheDefaultLength) {
    down({600, 200});
    move({700, 200});
    EXPECT_EQ(layer->direction, 4);
    EXPECT_EQ(layer->aimX, 120);
    EXPECT_EQ(layer->aimY, 0);
    move({600, 300});
    EXPECT_EQ(layer->direction, 1);
    EXPECT_EQ(layer->aimX, 0);
    EXPECT_EQ(layer->aimY, 120);
    move({500, 190});
    EXPECT_EQ(layer->direction, 3);
    move({610, 100});
    EXPECT_EQ(layer->direction, 2);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_FLOAT_EQ(sent[1], 0);
    EXPECT_FLOAT_EQ(sent[2], 90);
    // Angles grow counterclockwise from the right: the offset (-100, -10) gives 180 + 5.71 degrees
    // and (10, -100) gives 270 + 5.71.
    EXPECT_NEAR(sent[3], 185.71f, 0.01f);
    EXPECT_NEAR(sent[4], 275.71f, 0.01f);
}

TEST_F(JoyFireLayerTest, TurningByHalfADegreeOrLessSendsNothing) {
    down({600, 200});
    move({700, 200});
    // 0.29 and 0.57 degrees from the last angle sent.
    move({700, 200.5f});
    EXPECT_EQ(sent, (std::vector<float>{kPress, 0}));
    // This move turns only 0.29 degrees from the one before. It is sent because the skipped move
    // did not become the new reference, so slow turning adds up until it passes half a degree.
    move({700, 201});
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NEAR(sent[2], 0.573f, 0.001f);
}

// An offset of 10 lies inside the dead zone of 20 that holds during a touch. The direction becomes
// 9 and the knob still follows the finger.
TEST_F(JoyFireLayerTest, BackInTheDeadZoneNothingMoreIsSentAndTheAimOffsetStays) {
    down({600, 200});
    move({700, 200});
    move({610, 200});
    EXPECT_EQ(layer->direction, 9);
    EXPECT_EQ(layer->knob->getPosition(), Vec2(10, 0));
    EXPECT_EQ(layer->aimX, 120);
    EXPECT_EQ(sent, (std::vector<float>{kPress, 0}));
}

TEST_F(JoyFireLayerTest, ReleaseSendsOnceAndANewTouchStartsAtTheCentre) {
    down({600, 200});
    move({700, 200});
    up({700, 200});
    layer->onTouchEnded(nullptr);
    EXPECT_EQ(sent, (std::vector<float>{kPress, 0, kRelease}));
    EXPECT_EQ(layer->direction, 0);
    EXPECT_FALSE(layer->touching);
    passMillis(500);
    down({500, 300});
    EXPECT_EQ(layer->aimX, 0);
    EXPECT_EQ(layer->aimY, 0);
    EXPECT_EQ(sent.back(), kPress);
}

TEST_F(JoyFireLayerTest, TheListedExactAnglesKeepTheDirection) {
    // Offsets whose angle is exactly the one named; the direction before is
    // one the angle would otherwise change.
    const struct {
        Vec2 offset;
        float angle;
        int before;
        int after;
    } cases[] = {
        {{-33, 23.1068439f}, 145, 2, 2},       {{37, -15.325902f}, 337.5f, 1, 1},
        {{-37, -15.3259087f}, 202.5f, 4, 4},   {{15, 36.2131996f}, 67.5f, 2, 2},
        {{-15, -36.2132072f}, 247.5f, 4, 4},   {{-50, 0}, 180, 2, 2},
        {{37, 15.325902f}, 22.5f, 1, 4},       {{-40, 20}, 153.43f, 2, 3},
    };
    for (const auto& c : cases) {
        // The direction is set first because a kept value only shows against a known one. Besides
        // sector bounds, 145 and 180 keep it as well; the last two rows are the contrast, where 1
        // turns into 4 and 2 into 3.
        layer->direction = c.before;
        layer->changeAngle(c.offset);
        EXPECT_EQ(layer->direction, c.after) << c.angle;
        EXPECT_NEAR(layer->angle, c.angle, 0.01f);
    }
}

TEST_F(JoyFireLayerTest, WithoutCallbacksNoTouchIsTaken) {
    layer->fireCallback = nullptr;
    layer->doubleTapCallback = nullptr;
    down({600, 200});
    EXPECT_FALSE(layer->touching);
}

TEST_F(JoyFireLayerTest, RadiansTurnIntoDegrees) { EXPECT_FLOAT_EQ(JoyFireLayer::FCC_RADIANS_TO_DEGREES(1), 57.29578f); }

// The HUD's own fire layer in a started battle.
class JoyFireLayerBattleTest : public testsupport::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        enterBattle();
        layer = hud->fireLayer;
        // With no double tap callback, the reach test below can touch the same point three times
        // without moving the clock and still aim.
        layer->doubleTapCallback = nullptr;
        layer->fireCallback = [this](float value) { sent.push_back(value); };
    }

    JoyFireLayer* layer = nullptr;
    std::vector<float> sent;
};

TEST_F(JoyFireLayerBattleTest, NoTouchIsTakenWhileThePlayerIsPausedFrozenOrDead) {
    // Death stands last because the loop undoes only the pause and the freeze; a case after it
    // would run with a dead player.
    const std::vector<std::function<void()>> blocks = {
        [this] { game->paused = true; },
        [this] { player->status->frozenTimer = 5; },
        [this] { player->die(player, nullptr, nullptr); },
    };
    for (const auto& block : blocks) {
        block();
        down({600, 300});
        up({600, 300});
        EXPECT_TRUE(sent.empty());
        game->paused = false;
        player->status->frozenTimer = 0;
    }
}

// A reach of 0 falls back to 120, and 75.9 is cut to 75 rather than rounded. Dragging straight up
// puts the whole length into aimY.
TEST_F(JoyFireLayerBattleTest, TheAimOffsetTakesTheLengthOfTheGunsAimReach) {
    const struct {
        float reach;
        int length;
    } cases[] = {{0, 120}, {200, 200}, {75.9f, 75}};
    for (const auto& c : cases) {
        player->guns->current()->aimReach = c.reach;
        down({600, 300});
        move({600, 400});
        EXPECT_EQ(layer->aimX, 0) << c.reach;
        EXPECT_EQ(layer->aimY, c.length) << c.reach;
        up({600, 400});
    }
}

// Touches on the screen reach the HUD's own sticks and steer the player.
TEST_F(JoyFireLayerBattleTest, TheHudsSticksWalkJumpAndFire) {
    game->started = true;
    engine::InputInjector& input = engine::InputInjector::shared();
    input.touchBeganAtWorld(1, {160, 100});
    // The whole mask is compared here, so walking must set bit 7 and nothing else. The later
    // checks pick out single bits and leave the others open.
    EXPECT_EQ(player->keyMask, AI::movementBit(7));
    input.touchMovedAtWorld(1, {100, 190});
    EXPECT_EQ(player->keyMask & AI::movementBit(4), AI::movementBit(4));
    // A second finger on the fire stick while the first holds the move stick.
    input.touchBeganAtWorld(2, {734, 100});
    EXPECT_TRUE(player->triggerHeld);
    input.touchEndedAtWorld(2, {734, 100});
    EXPECT_FALSE(player->triggerHeld);
    input.touchEndedAtWorld(1, {100, 190});
    EXPECT_EQ(player->keyMask & (AI::movementBit(6) | AI::movementBit(7)), 0);
}

} // namespace
