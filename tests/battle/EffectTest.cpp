/*
 * Ticks effects by hand and checks which frame shows, when they finish and where their sprite
 * sits. An effect has no sprite until its first EnterFrame(), which makes one from frame 1
 * whatever the start frame is; later ticks change the frame of that same sprite until the count
 * runs past the last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParticleFixture.h"
#include "battle/Effect.h"

namespace {

class EffectTest : public testsupport::ParticleFixture {
protected:
    // Ticks the effect until it finishes (at most 50 ticks); answers the
    // frame shown on each tick.
    std::vector<std::string> framesShown(Effect& effect, const std::string& prefix) {
        std::vector<std::string> shown;
        for (int tick = 0; tick < 50 && !effect.isFinished(); ++tick) {
            effect.EnterFrame();
            // Stays "?" when the sprite shows none of the effect's frames, so a wrong picture
            // fails the comparison instead of being left out.
            std::string name = "?";
            for (int frame = 1; frame <= effect.getFrameCount(); ++frame)
                if (shows(effect.getSprite(), prefix + std::to_string(frame) + ".png")) name = std::to_string(frame);
            shown.push_back(name);
        }
        return shown;
    }
};

struct FramesCase {
    int startFrame;
    std::vector<std::string> shown;
};

class EffectFramesTest : public EffectTest, public ::testing::WithParamInterface<FramesCase> {};

// "bulletspark" has four frames; the sprite is always made from frame 1.
TEST_P(EffectFramesTest, ShowsOneFramePerTickFromTheStartFrameAndFinishesAfterTheLast) {
    const FramesCase c = GetParam();
    engine::RefPtr<Effect> effect = Effect::Create(game, 30, 40, "bulletspark", "idle", c.startFrame);
    ASSERT_EQ(effect->getFrameCount(), 4);
    EXPECT_EQ(effect->getSprite(), nullptr);
    EXPECT_EQ(framesShown(*effect, "bulletspark"), c.shown);
    EXPECT_TRUE(effect->isFinished());
}

// With start 3 the first tick still shows frame 1 and moves the count to 4, the second shows frame
// 4 and ends it. Start 4 therefore lasts a single tick.
INSTANTIATE_TEST_SUITE_P(StartFrames, EffectFramesTest,
                         ::testing::Values(FramesCase{1, {"1", "2", "3", "4"}}, FramesCase{3, {"1", "4"}},
                                           FramesCase{4, {"1"}}));

TEST_F(EffectTest, AnUnlistedPrefixLivesTwoTicks) {
    engine::RefPtr<Effect> effect = Effect::Create(game, 0, 0, "unlisted", "idle", 1);
    effect->EnterFrame();
    EXPECT_FALSE(effect->isFinished());
    effect->EnterFrame();
    EXPECT_TRUE(effect->isFinished());
    // A finished effect stands still.
    effect->EnterFrame();
    EXPECT_EQ(effect->getCurrentFrame(), 3);
}

TEST_F(EffectTest, ItsOneSpriteSitsAtThePointTruncatedTowardZero) {
    engine::RefPtr<Effect> effect = Effect::Create(game, 10.7f, -3.9f, "smoke", "idle", 1);
    EXPECT_EQ(effect->getX(), 10);
    EXPECT_EQ(effect->getY(), -3);
    // Three ticks must leave one child, not three. The cut point, -3.9 to -3 and not -4, goes to
    // the sprite, while the effect itself stays at the origin.
    for (int tick = 0; tick < 3; ++tick) effect->EnterFrame();
    ASSERT_EQ(effect->getChildrenCount(), 1u);
    EXPECT_EQ(effect->getChildren()[0], effect->getSprite());
    EXPECT_EQ(effect->getSprite()->getPosition(), engine::Vec2(10, -3));
    EXPECT_EQ(effect->getPosition(), engine::Vec2(0, 0));
}

} // namespace
