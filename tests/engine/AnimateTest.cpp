/*
 * Plays frame animations on a sprite and compares, tick by tick, which frame it shows. The fixture
 * builds three frames and a separate original one, each with its own texture, and puts a sprite
 * showing the original into the scene. record() advances the scene and turns the shown frame into
 * a number after every tick, so a whole animation can be checked against one list. The frames are
 * told apart by pointer, so they have to stay alive for the whole test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace {

using namespace engine;

class AnimateTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        original = SpriteFrame::create(Texture2D::create(), Rect(99, 0, 1, 1));
        for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::create(Texture2D::create(), Rect(i, 0, 1, 1)));
        held.assign(frames.begin(), frames.end());
        held.emplace_back(original);
        sprite = Sprite::createWithSpriteFrame(original);
        scene->addChild(sprite);
    }

    // Index of the frame the sprite shows, -1 for the original one.
    int shownIndex() const {
        const SpriteFrame* shown = sprite->getSpriteFrame();
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i] == shown) return static_cast<int>(i);
        // -2 stands for a frame that the fixture did not make, such as the empty one put in place
        // of a missing image.
        return shown == original ? -1 : -2;
    }

    // The frame shown after each of `ticks` frames.
    std::vector<int> record(int ticks) {
        std::vector<int> shown;
        for (int i = 0; i < ticks; ++i) {
            step();
            shown.push_back(shownIndex());
        }
        return shown;
    }

    SpriteFrame* original = nullptr;
    std::vector<SpriteFrame*> frames;
    Sprite* sprite = nullptr;
    // The frames outlive the autorelease pool drained every tick.
    std::vector<RefPtr<SpriteFrame>> held;
};

// Frame i is shown from i * delay. With a 0.05 s delay frame i appears on
// tick 3i, except the first, which appears on the first tick after runAction
// (1/60 s in) and so stays one tick less than the others.
TEST_F(AnimateTest, ShowsEachFrameFromItsStartTime) {
    struct Case {
        const char* name;
        unsigned loops;
        bool reversed;
        std::vector<int> shown;
    };
    // Each list runs up to or past the end of its animation, so its tail shows that the last frame
    // stays. In "twice" the second loop starts at 0.15 s, on tick 9, and its first frame gets the
    // full three ticks.
    const std::vector<Case> cases = {
        {"once", 1, false, {0, 0, 1, 1, 1, 2, 2, 2, 2, 2}},
        {"twice", 2, false, {0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}},
        {"reversed", 1, true, {2, 2, 1, 1, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sprite is shared by the cases and keeps the last frame of the one before, so it is
        // put back first.
        sprite->setSpriteFrame(original);
        Animation* animation = Animation::createWithSpriteFrames(frames, 0.05f, c.loops);
        Animate* animate = Animate::create(animation);
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.15f * static_cast<float>(c.loops));
        sprite->runAction(c.reversed ? animate->reverse() : animate);
        EXPECT_EQ(record(static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    Animation* animation = Animation::create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(0.05f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // The animation ends at 0.15 s, which is tick 9, and the original frame is back on that same
    // tick instead of a last look at frame 2.
    EXPECT_EQ(record(9), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, -1}));
}

TEST_F(AnimateTest, StoppingMidwayRestoresTheOriginalFrame) {
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.05f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation))->setTag(3);
    step(4);
    ASSERT_EQ(shownIndex(), 1);
    // Tick 4 is 0.067 s, inside frame 1. Stopping restores the original at once, without waiting
    // for another tick.
    sprite->stopActionByTag(3);
    EXPECT_EQ(shownIndex(), -1);
}

TEST_F(AnimateTest, RepeatForeverLoopsTheFrames) {
    sprite->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.05f))));
    // Tick 9 ends the first run and still shows frame 2, unlike an animation with two loops of its
    // own, which shows frame 0 there. The next run keeps its timing: frame 0 on tick 10 and frame
    // 1 on tick 12, at 0.20 s.
    EXPECT_EQ(record(12), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 2, 0, 0, 1}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, CloneCopiesTheAnimation) {
    Animate* animate = Animate::create(Animation::createWithSpriteFrames(frames, 0.05f));
    Animate* copy = animate->clone();
    // The change comes after cloning and must not reach the copy. With a 1 s delay, frame 1 would
    // not show on tick 3.
    animate->getAnimation()->setDelayPerUnit(1.0f);
    EXPECT_NE(copy->getAnimation(), animate->getAnimation());
    EXPECT_FLOAT_EQ(copy->getAnimation()->getDelayPerUnit(), 0.05f);
    sprite->runAction(copy);
    EXPECT_EQ(record(3), (std::vector<int>{0, 0, 1}));
}

TEST_F(AnimateTest, MissingFramesBecomeEmptyFramesThatKeepTheTiming) {
    std::vector<std::string> warnings;
    Log::setSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    // A null entry and a missing file each still take up a frame, giving five frames of 0.05 s, or
    // 15 ticks. Asking twice for the same missing file warns once. Tick 4 falls in the second
    // frame, the empty one, hence -2.
    Animation* animation = Animation::createWithSpriteFrames({frames[0], nullptr}, 0.05f);
    animation->addSpriteFrameWithFile("no/such/image.png");
    animation->addSpriteFrameWithFile("no/such/image.png");
    animation->addSpriteFrame(frames[2]);
    ASSERT_EQ(animation->getFrameCount(), 5u);
    EXPECT_EQ(warnings.size(), 1u);
    for (const auto& frame : animation->getFrames()) ASSERT_NE(frame->getTexture(), nullptr);
    sprite->runAction(Animate::create(animation));
    std::vector<int> shown = record(15);
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown[3], -2);
    EXPECT_EQ(shown.back(), 2);
    EXPECT_EQ(sprite->getSpriteFrame()->getTexture()->getPixelsWide(), 0);
}

TEST_F(AnimateTest, NonSpriteTargetsAndEmptyAnimationsAreHarmless) {
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    Node* node = Node::create();
    scene->addChild(node);
    // A target that is not a sprite has no frame to change, so the action just runs out its 9
    // ticks. An animation without frames leaves the sprite as it was.
    node->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.05f)));
    sprite->runAction(Animate::create(Animation::create()));
    step(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownIndex(), -1);
}

} // namespace
