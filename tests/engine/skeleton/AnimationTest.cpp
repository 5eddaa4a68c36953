/*
 * Steps armatures through time and compares what they send and show with worked-out lists. SetUp
 * puts the hero on stage and attaches the recorder; a test then starts an animation, advances with
 * run and reads events, bones or slots. Entries in events begin with the tick they went out on, so
 * a list pins timing as well as order. A tick is a sixtieth of a second, and the hero animations
 * timed here move one frame per tick at their own speed. Playing only takes hold on the following
 * tick, which is when start is sent.
 */
#include "engine/skeleton/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/skeleton/Armature.h"

namespace {

using engine::skeleton::Armature;
using engine::skeleton::EventObject;
using engine::skeleton::FadeOutMode;
using Lines = std::vector<std::string>;

class AnimationTest : public skeletontest::SkeletonFixture {
protected:
    // The base set-up has to come first, because loadHero, onStage and record all work on what the
    // fixture prepares. Recording before any play call means a test's list begins with its first
    // start event.
    void SetUp() override {
        SkeletonFixture::SetUp();
        loadHero();
        hero = onStage("Sprite/hero");
        record(hero);
    }

    float headX() const { return hero->getBone("head")->getLocal().x; }

    // A plain pointer that owns nothing: the scene keeps the armature alive, so it dangles once
    // the hero leaves the stage.
    Armature* hero = nullptr;
};

// The loop boundary packs three entries into tick 20: the last frame's event, loopComplete, then
// frame zero of the next round. The second round ends in complete instead, with no further frame
// zero, and the 20 ticks left of the 60 must add nothing.
TEST_F(AnimationTest, FrameEventsFireOnTheirTicksInFrameOrderAndAgainEachLoop) {
    hero->getAnimation()->play("beats");
    run(60);
    EXPECT_EQ(events, (Lines{"1 start", "1 frameEvent zero", "5 frameEvent five", "6 frameEvent six",
                             "6 soundEvent stomp", "7 frameEvent seven", "20 frameEvent end", "20 loopComplete",
                             "20 frameEvent zero", "25 frameEvent five", "26 frameEvent six", "26 soundEvent stomp",
                             "27 frameEvent seven", "40 frameEvent end", "40 complete"}));
}

// Tick 1 passes a, b and c together, and none may be skipped or merged. The second round repeats
// the pattern three ticks later, on 4 and 5, and ends with complete on 6.
TEST_F(AnimationTest, OneStepPassingSeveralFramesFiresEachOfTheirEventsInOrder) {
    Armature* burst = onStage("Sprite/burst");
    record(burst);
    burst->getAnimation()->play("pop");
    run(7);
    EXPECT_EQ(events, (Lines{"1 start", "1 frameEvent a", "1 frameEvent b", "1 frameEvent c", "2 frameEvent d",
                             "3 loopComplete", "4 frameEvent a", "4 frameEvent b", "4 frameEvent c",
                             "5 frameEvent d", "6 complete"}));
}

TEST_F(AnimationTest, CountedPlayEndsWithCompleteAndHoldsTheLastFrame) {
    auto* animation = hero->getAnimation();
    animation->play("thrice");
    run(29);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_FALSE(animation->isCompleted());
    // 29 + 21 makes 50 ticks, 20 past the end at tick 30, so a stray fourth round would show up in
    // the list. The play head rests on frame 10 and does not wrap to 0.
    run(21);
    EXPECT_EQ(events, (Lines{"1 start", "10 loopComplete", "20 loopComplete", "30 complete"}));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->isCompleted());
    EXPECT_EQ(animation->getLastAnimationState()->getCurrentPlayTimes(), 3);
    EXPECT_FLOAT_EQ(animation->getLastAnimationState()->getCurrentFrame(), 10);
}

TEST_F(AnimationTest, PlayTimesZeroLoopsForEverAndAnExplicitCountOverridesTheData) {
    hero->getAnimation()->gotoAndPlay("walk");
    run(25);
    EXPECT_EQ(events, (Lines{"1 start", "3 frameEvent walkStep", "10 loopComplete", "13 frameEvent walkStep",
                             "20 loopComplete", "23 frameEvent walkStep"}));
    events.clear();
    // A -1 leaves that setting to the animation data; the final 1 is the play count. Clearing
    // events does not reset the tick count: after 25 ticks the new run starts on 26, reaches frame
    // 3 on 28 and ends on 35.
    hero->getAnimation()->gotoAndPlay("walk", -1, -1, 1);
    run(20);
    EXPECT_EQ(events, (Lines{"26 start", "28 frameEvent walkStep", "35 complete"}));
}

TEST_F(AnimationTest, ADurationInSecondsSetsTheSpeedOfOneLoop) {
    // The third argument is the length of one loop in seconds. This loop takes 10 ticks at its own
    // speed; stretched to 1.0 second it takes 60, so tick 59 must still show nothing but start.
    hero->getAnimation()->gotoAndPlay("thrice", -1, 1.0f, 1);
    run(59);
    EXPECT_EQ(events, Lines{"1 start"});
    run(1);
    EXPECT_EQ(events.back(), "60 complete");
}

// With no length to play through, start, the event and complete all fall on the first tick, and
// the four ticks after it must not repeat them.
TEST_F(AnimationTest, ASinglePoseFiresItsEventsOnceAndCompletes) {
    hero->getAnimation()->play("pose");
    run(5);
    EXPECT_EQ(events, (Lines{"1 start", "1 frameEvent posed", "1 complete"}));
    EXPECT_TRUE(hero->getAnimation()->isCompleted());
}

TEST_F(AnimationTest, ANewAnimationOnTheSameLayerAndGroupReplacesTheOldOne) {
    auto* animation = hero->getAnimation();
    animation->play("walk");
    run(5);
    animation->play("run");
    // The old state is gone as soon as play returns, before another tick. Walk would have sent its
    // next walkStep on tick 13, so its absence from the list shows that it no longer advances.
    EXPECT_EQ(animation->getState("walk"), nullptr);
    EXPECT_EQ(animation->getLastAnimationName(), "run");
    run(13);
    EXPECT_EQ(events, (Lines{"1 start", "3 frameEvent walkStep", "6 start", "8 frameEvent runStep",
                             "15 loopComplete", "18 frameEvent runStep"}));
    EXPECT_FLOAT_EQ(headX(), 30);
}

// Walk sits on layer 0 with an empty group, and run then arrives with the layer, group and mode of
// the case. SameLayer ignores the differing group "arms", and SameGroup ignores the differing
// layer 1; SameLayerAndGroup needs both to match before walk goes.
TEST_F(AnimationTest, TheFadeOutModeChoosesWhichAnimationsMakeWay) {
    struct Case {
        FadeOutMode mode;
        int layer;
        const char* group;
        bool walkRemains;
    };
    const Case cases[] = {
        {FadeOutMode::SameLayerAndGroup, 0, "", false}, {FadeOutMode::SameLayerAndGroup, 1, "", true},
        {FadeOutMode::SameLayerAndGroup, 0, "arms", true}, {FadeOutMode::SameLayer, 0, "arms", false},
        {FadeOutMode::SameGroup, 1, "", false},         {FadeOutMode::None, 0, "", true},
        {FadeOutMode::All, 1, "arms", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", layer " << c.layer << ", group '"
                                        << c.group << "'");
        auto* animation = hero->getAnimation();
        // A fade time of 0 matters here: the states are checked without a tick in between, so a
        // fade would leave walk present in the cases that expect it gone.
        animation->gotoAndPlay("walk", 0);
        animation->gotoAndPlay("run", 0, -1, -1, c.layer, c.group, c.mode);
        EXPECT_EQ(animation->getState("walk") != nullptr, c.walkRemains);
        EXPECT_NE(animation->getState("run"), nullptr);
        // FadeOutMode::All clears whatever the case left on other layers or groups, so the next
        // case starts with walk alone.
        animation->gotoAndPlay("walk", 0, -1, -1, 0, "", FadeOutMode::All);
    }
}

// On layer 1 run decides the head outright and gives its full 30. On the same layer, in another
// group, both states stay and mix: 20 lies below run's own value because walk keeps a share.
TEST_F(AnimationTest, AHigherLayerTakesTheBoneAndOneLayerSharesIt) {
    auto* animation = hero->getAnimation();
    animation->play("walk");
    animation->gotoAndPlay("run", -1, -1, -1, 1);
    run(1);
    EXPECT_FLOAT_EQ(headX(), 30);

    animation->gotoAndPlay("walk", 0, -1, -1, 0, "", FadeOutMode::All);
    animation->gotoAndPlay("run", 0, -1, -1, 0, "arms");
    run(1);
    EXPECT_FLOAT_EQ(headX(), 20);
}

// A fade of 0.2 seconds lasts 12 ticks. After 6 the head is halfway, and after 12 walk is removed
// and run has full weight. By default both play heads wait meanwhile: run sends start only on tick
// 14, and walk never reaches its step on frame 3.
TEST_F(AnimationTest, FadingInBlendsTheBoneAndHoldsBothPlayHeads) {
    auto* animation = hero->getAnimation();
    animation->play("walk");
    run(1);
    animation->gotoAndPlay("run", 0.2f);
    run(6);
    EXPECT_NEAR(headX(), 20, 1e-3);
    EXPECT_NE(animation->getState("walk"), nullptr);
    run(6);
    EXPECT_EQ(animation->getState("walk"), nullptr);
    EXPECT_FLOAT_EQ(headX(), 30);
    run(3);
    EXPECT_EQ(events, (Lines{"1 start", "14 start", "16 frameEvent runStep"}));
}

TEST_F(AnimationTest, WithoutPauseFlagsBothPlayHeadsRunThroughTheFade) {
    auto* animation = hero->getAnimation();
    animation->play("walk");
    run(1);
    // The two closing false values switch off the waiting. Run starts on tick 2 and reaches frame
    // 3 on tick 4, while walk carries on to its own frame 3 on tick 3.
    animation->gotoAndPlay("run", 0.2f, -1, -1, 0, "", FadeOutMode::SameLayerAndGroup, false, false);
    run(3);
    EXPECT_EQ(events, (Lines{"1 start", "2 start", "3 frameEvent walkStep", "4 frameEvent runStep"}));
}

TEST_F(AnimationTest, KeyframesTweenAsTheyAsk) {
    Armature* tweens = onStage("Sprite/tweens");
    tweens->getAnimation()->play("move");
    struct Case {
        const char* bone;
        float atFrame3;
        float atFrame5;
    };
    // Each bone goes from 0 to 100 over 10 frames, so frame 3 is t = 0.3. Ease-in squares it: 0.09
    // gives 9. Ease-out is 1 - 0.7 * 0.7 = 0.51, giving 51. Ease-in-out uses 2 * 0.09 = 0.18 in
    // its first half, giving 18. Without a tween the value stays 0 until the next key.
    const Case cases[] = {
        {"linear", 30, 50}, {"none", 0, 0}, {"easeIn", 9, 25}, {"easeOut", 51, 75}, {"easeInOut", 18, 50},
    };
    run(3);
    for (const Case& c : cases) EXPECT_NEAR(tweens->getBone(c.bone)->getLocal().x, c.atFrame3, 1e-3) << c.bone;
    run(2);
    for (const Case& c : cases) EXPECT_NEAR(tweens->getBone(c.bone)->getLocal().x, c.atFrame5, 1e-3) << c.bone;
    run(5);
    for (const Case& c : cases) EXPECT_FLOAT_EQ(tweens->getBone(c.bone)->getLocal().x, 100) << c.bone;
}

TEST_F(AnimationTest, BoneKeysMoveRotateAndScaleFromTheSetupPose) {
    hero->getAnimation()->play("wave");
    run(5);
    const auto& head = hero->getBone("head")->getLocal();
    EXPECT_NEAR(head.x, 50, 1e-3);
    EXPECT_NEAR(head.y, -40, 1e-3);
    // Rotation shows up as equal skews on both axes, so a turn of 0.5 must appear in each of them.
    EXPECT_NEAR(head.skewX, 0.5f, 1e-4);
    EXPECT_NEAR(head.skewY, 0.5f, 1e-4);
    EXPECT_NEAR(head.scaleX, 2, 1e-4);
    EXPECT_FLOAT_EQ(head.scaleY, 1);
    EXPECT_EQ(hero->getBone("head")->getLocalPosition(), engine::Vec2(head.x, head.y));
}

// The index changes on frame 5 and visibility goes off by frame 8. A display that is swapped out
// loses its parent but stays with the slot, which is why the same open node can return when walk
// plays.
TEST_F(AnimationTest, SlotKeysSwitchTheDisplayAndItsVisibility) {
    auto* hand = hero->getSlot("hand");
    engine::Node* open = hand->getDisplay();
    hero->getAnimation()->play("wave");
    run(4);
    EXPECT_EQ(hand->getDisplayIndex(), 0);
    run(1);
    EXPECT_EQ(hand->getDisplayIndex(), 1);
    engine::Node* fist = hand->getDisplay();
    EXPECT_NE(fist, open);
    EXPECT_EQ(fist->getParent(), hero);
    EXPECT_EQ(open->getParent(), nullptr);
    EXPECT_TRUE(fist->isVisible());
    run(3);
    EXPECT_FALSE(fist->isVisible());
    run(5);  // completed: the last key holds
    EXPECT_FALSE(fist->isVisible());

    hero->getAnimation()->play("walk");
    run(1);
    EXPECT_EQ(hand->getDisplay(), open);
    EXPECT_TRUE(open->isVisible());
}

// Walk stops on frame 2, and the ten ticks that follow leave its play head there. Calling play
// without a name continues from that point, so the next tick, 13, is frame 3 and sends walkStep.
TEST_F(AnimationTest, StopFreezesAndPlayResumes) {
    auto* animation = hero->getAnimation();
    animation->play("walk");
    run(2);
    animation->stop();
    EXPECT_FALSE(animation->isPlaying());
    run(10);
    EXPECT_EQ(events, Lines{"1 start"});
    animation->play();
    EXPECT_TRUE(animation->isPlaying());
    run(1);
    EXPECT_EQ(events.back(), "13 frameEvent walkStep");
}

TEST_F(AnimationTest, GotoAndStopShowsOneFrameWithoutEvents) {
    auto* animation = hero->getAnimation();
    animation->gotoAndStopByFrame("wave", 5);
    run(3);
    EXPECT_NEAR(headX(), 50, 1e-3);
    EXPECT_FALSE(animation->isPlaying());
    // 0.1 seconds is 6 frames here. The head moves 10 units a frame, so it stands at 60, against
    // 50 for frame 5.
    animation->gotoAndStopByTime("wave", 0.1f);
    run(1);
    EXPECT_NEAR(headX(), 60, 1e-3);
    EXPECT_EQ(animation->getLastAnimationName(), "wave");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(animation->gotoAndStopByFrame("nothing"), nullptr);
}

// A failed request returns null and leaves the running animation in place. The second request for
// the same name adds no warning.
TEST_F(AnimationTest, UnknownAnimationDoesNothingAndWarnsOnce) {
    auto* animation = hero->getAnimation();
    animation->play("walk");
    EXPECT_EQ(animation->gotoAndPlay("fly"), nullptr);
    EXPECT_EQ(animation->play("fly"), nullptr);
    EXPECT_EQ(animation->getLastAnimationName(), "walk");
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AnimationTest, ListenersCanBeRemovedAndEventsNameTheirAnimationAndArmature) {
    std::vector<std::string> heard;
    auto* listener = hero->addEventListener(EventObject::FRAME_EVENT, [&](EventObject* event) {
        heard.push_back(event->getAnimationName() + ":" + event->getName());
        EXPECT_EQ(event->getArmature(), hero);
    });
    // Walk passes frame 3 on ticks 3 and 13. The listener is removed after tick 5, so the second
    // passing must not reach it.
    hero->getAnimation()->play("walk");
    run(5);
    hero->removeEventListener(listener);
    run(10);
    EXPECT_EQ(heard, Lines{"walk:walkStep"});
}

// The callback replaces the very animation that is sending the event. Run then starts on the
// following tick, 4, not within tick 3, and reaches its own frame 3 on tick 6.
TEST_F(AnimationTest, AListenerMayPlayAnotherAnimation) {
    hero->addEventListener(EventObject::FRAME_EVENT, [this](EventObject* event) {
        if (event->getName() == "walkStep") hero->getAnimation()->play("run");
    });
    hero->getAnimation()->play("walk");
    run(6);
    EXPECT_EQ(events, (Lines{"1 start", "3 frameEvent walkStep", "4 start", "6 frameEvent runStep"}));
}

// Removal happens while the events of tick 6 are being sent, so the armature has to outlive that
// round. Frame seven, due on tick 7, must never arrive.
TEST_F(AnimationTest, AListenerMayTakeTheArmatureOffTheStage) {
    hero->addEventListener(EventObject::FRAME_EVENT, [](EventObject* event) {
        if (event->getName() == "six") event->getArmature()->removeFromParent();
    });
    hero->getAnimation()->play("beats");
    hero = nullptr;  // the scene held the last reference
    run(30);
    EXPECT_EQ(events.back(), "6 soundEvent stomp");  // the rest of that step still goes out
}

TEST_F(AnimationTest, TheDocumentedStartBannerSendsDisapearOnItsTick) {
    ASSERT_TRUE(factory()->loadSkeletonData("start_game.xml", "start_game"));
    Armature* start = onStage("Sprite/start_game");
    start->getAnimation()->play("start");
    // Recording after play still catches start, as it goes out on the first tick. Only this
    // armature is recorded, not the sparks child, which plays on its own. The 130 ticks run 10
    // past the end, so the badge checks read the held last pose.
    record(start);
    start->getSlot("sparks")->getChildArmature()->getAnimation()->play("pai");
    run(130);
    // Frame 44 of 48 at 24 frames per second, stepped at 60.
    EXPECT_EQ(events, (Lines{"1 start", "110 frameEvent disapear", "120 complete"}));
    EXPECT_EQ(start->getSlot("badge")->getDisplayIndex(), 1);
    EXPECT_FALSE(start->getSlot("badge")->getDisplay()->isVisible());
}

} // namespace
