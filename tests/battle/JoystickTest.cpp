/*
 * Checks how a stick turns injected touches into reports. In its movement form it calls back with
 * a direction and a touching flag; in its fire button form it sends press and release values
 * instead. The fixture records the movement reports in order, so a test can tell a repeated report
 * from a missing one. Finger positions are given as an angle and a distance from the stick's
 * centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "battle/Joystick.h"
#include "engine/InputInjector.h"
#include "engine/SpriteFrameCache.h"

namespace {

using engine::Vec2;

constexpr Vec2 kCentre{100, 100};
constexpr int kFinger = 3;

// A movement stick at (100, 100) with the HUD's radii: knob 120, dead zone 30.
class JoystickTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useGeneratedAssets();
        stick = Joystick::Create("fight/joystickBg.png", "fight/joystick_thumb_normal_2.png");
        // A failed assertion leaves SetUp at once, before the null pointer would be used.
        ASSERT_NE(stick, nullptr);
        stick->setPosition(kCentre);
        stick->setDieRadius(120);
        stick->setFailRadius(30);
        stick->directionCallback = [this](JoystickEnum dir, bool touching) { reports.emplace_back(dir, touching); };
        stick->onRun();
        scene->addChild(stick);
    }

    // Turns an angle, counterclockwise from the right, and a distance into a world point: at(90,
    // 60) is (100, 160).
    static Vec2 at(float degrees, float length) {
        const float r = degrees * 3.14159265f / 180;
        return {kCentre.x + length * std::cos(r), kCentre.y + length * std::sin(r)};
    }
    static void down(Vec2 p) { engine::InputInjector::shared().touchBeganAtWorld(kFinger, p); }
    static void move(Vec2 p) { engine::InputInjector::shared().touchMovedAtWorld(kFinger, p); }
    static void up(Vec2 p) { engine::InputInjector::shared().touchEndedAtWorld(kFinger, p); }

    std::vector<JoystickEnum> directions() const {
        std::vector<JoystickEnum> out;
        for (const auto& report : reports) out.push_back(report.first);
        return out;
    }

    Joystick* stick = nullptr;
    std::vector<std::pair<JoystickEnum, bool>> reports;
};

// Sectors are 45 degrees wide and centred on multiples of 45, so the first bound is 22.5: 22 is
// still right and 23 is already up-right. The distance of 60 lies between the dead zone at 30 and
// the limit of 120.
TEST_F(JoystickTest, EachSectorGivesItsDirection) {
    const struct {
        float degrees;
        JoystickEnum direction;
    } cases[] = {{0, kStickRight},       {22, kStickRight},    {23, kStickUpRight},  {45, kStickUpRight},
                 {90, kStickUp},         {135, kStickUpLeft},  {170, kStickLeft},    {-170, kStickLeft},
                 {-135, kStickDownLeft}, {-90, kStickDown},    {-45, kStickDownRight}, {-22, kStickRight}};
    for (const auto& c : cases) {
        reports.clear();
        down(at(c.degrees, 60));
        up(at(c.degrees, 60));
        ASSERT_EQ(reports.size(), 2u) << c.degrees;
        EXPECT_EQ(reports[0].first, c.direction) << c.degrees;
        EXPECT_TRUE(reports[0].second) << c.degrees;
        EXPECT_EQ(reports[1], std::make_pair(kStickReleased, false)) << c.degrees;
    }
}

TEST_F(JoystickTest, AnAngleOnASectorBoundKeepsTheDirectionAndReportsItAgain) {
    // Offsets whose single-precision angle is exactly the bound.
    const struct {
        Vec2 offset;
        JoystickEnum before;
    } cases[] = {{{37, 15.325901f}, kStickRight},   {{37, -15.325902f}, kStickDownRight},
                 {{15, 36.2131996f}, kStickUp},     {{-15, 36.2131996f}, kStickUpLeft},
                 {{-37, -15.3259087f}, kStickLeft}, {{-50, 0}, kStickUpLeft}};
    for (const auto& c : cases) {
        reports.clear();
        // Writing the field reports nothing, so the one report expected below comes from
        // changeAngle. The last row is the odd one: 170 and -170 both give left, yet exactly 180
        // keeps the up-left that was there.
        stick->direction = c.before;
        stick->changeAngle(c.offset);
        EXPECT_EQ(stick->direction, c.before) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(directions(), std::vector<JoystickEnum>{c.before});
    }
}

// The limit of 120 counts only where a touch begins. Coming within 60 later does not make the
// stick take a finger it refused at 121.
TEST_F(JoystickTest, ATouchBeginningOutsideTheKnobRadiusIsIgnoredEntirely) {
    down(at(0, 121));
    move(at(90, 60));
    up(at(90, 60));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(stick->direction, kStickReleased);
}

// The centre is a state of its own, distinct from released, so lifting the finger inside the dead
// zone still has something to report.
TEST_F(JoystickTest, ATouchInTheDeadZoneReportsTheCentreOnceAndItsRelease) {
    down(at(45, 10));
    EXPECT_EQ(directions(), std::vector<JoystickEnum>{kStickCentre});
    up(at(45, 10));
    EXPECT_EQ(directions(), (std::vector<JoystickEnum>{kStickCentre, kStickReleased}));
}

TEST_F(JoystickTest, MovingBackIntoTheDeadZoneReportsTheCentre) {
    down(at(0, 60));
    move(at(0, 20));
    move(at(90, 60));
    move(at(90, 5));
    EXPECT_EQ(directions(), (std::vector<JoystickEnum>{kStickRight, kStickCentre, kStickUp, kStickCentre}));
}

// All three angles fall into the right sector, so a receiver has to cope with hearing the same
// direction again.
TEST_F(JoystickTest, EveryMoveReportsAlsoWithoutAChange) {
    down(at(0, 60));
    move(at(5, 60));
    move(at(-5, 70));
    EXPECT_EQ(directions(), (std::vector<JoystickEnum>{kStickRight, kStickRight, kStickRight}));
}

TEST_F(JoystickTest, ASecondReleaseWithoutADirectionReportsNothing) {
    down(at(90, 60));
    up(at(90, 60));
    // The lift has already put the direction back to released, and a reset from that state must
    // stay silent.
    stick->resetState();
    EXPECT_EQ(directions(), (std::vector<JoystickEnum>{kStickUp, kStickReleased}));
    EXPECT_FALSE(stick->touching);
}

// Knob positions are relative to the stick. The knob is not held at the radius of 120: a finger
// 300 away draws it 300 out.
TEST_F(JoystickTest, TheKnobFollowsTheFingerPastTheRingAndReturnsOnRelease) {
    down(at(0, 60));
    EXPECT_EQ(stick->knob->getPosition(), Vec2(60, 0));
    move({kCentre.x + 300, kCentre.y});
    EXPECT_EQ(stick->knob->getPosition(), Vec2(300, 0));
    up({kCentre.x + 300, kCentre.y});
    EXPECT_EQ(stick->knob->getPosition(), Vec2(0, 0));
}

TEST_F(JoystickTest, ACancelledTouchLetsGoLikeALiftedOne) {
    down(at(175, 60));
    // The cancel comes with a point far from the finger's last place, and the stick must let go
    // all the same, with a single release.
    engine::InputInjector::shared().touchCancelled(kFinger, {0, 0});
    EXPECT_EQ(directions(), (std::vector<JoystickEnum>{kStickLeft, kStickReleased}));
}

// The second finger has its own id and lands well beyond 120 from the centre, so its move and its
// lift must not reach the stick.
TEST_F(JoystickTest, AFingerElsewhereLeavesTheHeldStickAlone) {
    down(at(0, 60));
    engine::InputInjector::shared().touchBeganAtWorld(kFinger + 1, {700, 300});
    engine::InputInjector::shared().touchMovedAtWorld(kFinger + 1, {700, 350});
    engine::InputInjector::shared().touchEndedAtWorld(kFinger + 1, {700, 350});
    EXPECT_EQ(directions(), std::vector<JoystickEnum>{kStickRight});
    EXPECT_TRUE(stick->touching);
}

TEST_F(JoystickTest, LeavingTheStageStopsTheTouches) {
    stick->removeFromParent();
    // The fixture holds only a plain pointer, which must not be used once the parent has let the
    // node go.
    stick = nullptr;
    down(at(0, 60));
    EXPECT_TRUE(reports.empty());
}

TEST_F(JoystickTest, AFireButtonStickReportsPressOnEveryMoveAndReleaseOnce) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The sheet has to be loaded first, because the checks below look the button pictures up in
    // the cache by name.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("fight/joystick_thumb.plist"));
    std::vector<float> fire;
    stick->directionCallback = nullptr;
    stick->fireCallback = [&fire](float value) { fire.push_back(value); };
    stick->setFireAuto(true);
    EXPECT_FALSE(stick->ring->isVisible());
    down(at(0, 60));
    // The knob changes picture instead of following the finger.
    EXPECT_EQ(stick->knob->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(stick->knob->isFrameDisplayed(frames->getSpriteFrameByName("joystick_thumb_normal_1_pressed.png")));
    // The press at the start and these two moves give three press values. The lift gives the one
    // release, and the reset after it adds none.
    move(at(10, 60));
    move(at(20, 60));
    up(at(20, 60));
    EXPECT_TRUE(stick->knob->isFrameDisplayed(frames->getSpriteFrameByName("joystick_thumb_normal_1.png")));
    stick->resetState();
    EXPECT_EQ(fire, (std::vector<float>{Joystick::kFirePress, Joystick::kFirePress, Joystick::kFirePress,
                                        Joystick::kFireRelease}));
}

} // namespace
