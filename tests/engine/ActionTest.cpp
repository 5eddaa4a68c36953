/*
 * Runs engine actions on nodes in a live scene, one 1/60 s frame at a time, and checks both what
 * they leave on the node and the exact frame on which they do it. A test adds a node to the scene,
 * starts an action on it, advances the director with step() and then reads the node. Where order
 * or timing matters, callbacks write "what@frame" entries into a shared journal, with frames
 * counted from the last markStart(), so markStart() has to come before the frames being measured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace {

using namespace engine;

// Notes when it is freed, to check that removed nodes do not linger.
struct Watched : Node {
    // The flag belongs to the test and has to outlive the node, because the destructor writes
    // through this pointer.
    explicit Watched(bool* freed) : freed_(freed) {}
    ~Watched() override { *freed_ = true; }
    bool* freed_;
};

// Keeps the journal and the start frame that the timing tests share. Tests that loop over several
// cases reset them for each case where they use them.
class ActionTest : public testsupport::EngineFixture {
protected:
    // The scene holds the node from here on, so tests can keep using the raw pointer for as long
    // as the node stays a child of the scene.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    // Frames since the test started running actions, counting the current one.
    int frameNow() const { return static_cast<int>(director->getTotalFrames() - startFrame_) + 1; }
    // During the first step after this call the director's total still equals startFrame_, so the
    // +1 in frameNow() makes that step frame 1, not frame 0.
    void markStart() { startFrame_ = director->getTotalFrames(); }

    // The frame number is read when the callback runs, not when the note is built, so a note
    // placed behind a 0.5 s delay records "@30" although it was created before frame 1.
    CallFunc* note(const std::string& what) {
        return CallFunc::create([this, what] { journal.push_back(what + "@" + std::to_string(frameNow())); });
    }

    std::vector<std::string> journal;

private:
    unsigned startFrame_ = 0;
};

// A 1 s delay at 60 fps ends on the 60th frame after runAction: every step,
// the first one included, adds its dt before the action looks at the time.
TEST_F(ActionTest, CallFuncAfterDelayRunsOnTheFrameTheDelayEnds) {
    struct Case {
        float delay;
        int frame;
    };
    // Delays of 0 and of 1/60 s both fire on frame 1, since the first step already adds a whole
    // frame. The 100 s case covers 6000 frames, enough for rounding errors that pile up in the
    // elapsed time to show as a shifted frame.
    for (Case c : {Case{0, 1}, Case{1.0f / 60, 1}, Case{0.5f, 30}, Case{1.0f, 60}, Case{2.5f, 150},
                   Case{0.3f, 18}, Case{100.0f, 6000}}) {
        SCOPED_TRACE(c.delay);
        int firedAt = 0;
        markStart();
        addNode()->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { firedAt = frameNow(); })));
        // Stopping one frame short proves that the callback does not come early. For the cases due
        // on frame 1 this advances by no frames at all.
        step(c.frame - 1);
        EXPECT_EQ(firedAt, 0);
        step();
        EXPECT_EQ(firedAt, c.frame);
    }
}

TEST_F(ActionTest, IntervalActionStaysRunningUntilItsLastFrame) {
    Node* node = addNode();
    // 1 s is 60 frames, so the action still counts as running after 59 and is gone from the node
    // right after the 60th, with no extra frame for cleaning up.
    node->runAction(DelayTime::create(1.0f));
    step(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, InstantsFinishingInOneFrameRunOnceInOrder) {
    markStart();
    // The two 0.005 s delays add up to 0.01 s, less than one 0.0167 s frame, so a to d all run in
    // frame 1. The last delay ends at 0.51 s, which is 30.6 frames, so e runs on frame 31.
    addNode()->runAction(Sequence::create(note("a"), note("b"), DelayTime::create(0.005f), note("c"),
                                          DelayTime::create(0.005f), note("d"), DelayTime::create(0.5f), note("e"),
                                          nullptr));
    step(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@1", "c@1", "d@1", "e@31"}));
}

TEST_F(ActionTest, LongStepRunsEveryPartOfTheSequenceInOrder) {
    markStart();
    addNode()->runAction(Sequence::create(DelayTime::create(0.5f), note("a"), DelayTime::create(0.5f), note("b")));
    // A single 3 s frame jumps past the end of the whole 1 s sequence. Both notes still have to
    // run, in order and in that one frame, so callbacks are not lost when the game stalls.
    director->mainLoop(3.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@1"}));
}

TEST_F(ActionTest, PartEndingMidStepHandsTheRestToTheNext) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.025f, {100, 0}), MoveBy::create(1.0f, {0, 60})));
    step(2);  // 1/30 s: the first move is over and the second has had 1/120 s
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    // The second move covers 60 units in 1 s, so 1/120 s of it gives 0.5. Had the time left over
    // from the first move been dropped, y would still be 0 here.
    EXPECT_NEAR(node->getPositionY(), 0.5f, 1e-3f);
}

TEST_F(ActionTest, ReversedActionReturnsToTheStart) {
    struct Case {
        const char* name;
        // A factory instead of a ready action, so that each action is created just before it is
        // run. Objects from create() go to an autorelease pool that is drained every frame, and
        // one built for the table could be gone before its turn.
        std::function<FiniteTimeAction*()> make;
        std::function<float(const Node&)> read;
        float moved;
    };
    // The expected values build on the start values set in the loop: x 10 + 40 = 50, scale 2 * 4 =
    // 8, rotation 10 + 90 = 100. As none of the starts is a default, a reverse that went back to 0
    // or to scale 1 would fail.
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(0.5f, {40, -20}); }, [](const Node& n) { return n.getPositionX(); }, 50},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 4); }, [](const Node& n) { return n.getScaleY(); }, 8},
        {"RotateBy", [] { return RotateBy::create(0.5f, 90); }, [](const Node& n) { return n.getRotation(); }, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setPosition(10, 30);
        node->setScale(2);
        node->setRotation(10);
        const float start = c.read(*node);
        FiniteTimeAction* forward = c.make();
        // The reverse is made before the forward action has run, so it can't rely on anything
        // learned while running. Each half takes 30 frames.
        node->runAction(Sequence::create(forward, forward->reverse()));
        step(30);
        EXPECT_FLOAT_EQ(c.read(*node), c.moved);
        step(30);
        EXPECT_FLOAT_EQ(c.read(*node), start);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, ReversedSequenceRunsItsPartsBackwards) {
    markStart();
    // Reversed, the parts run as b, delay, a: b fires at once, and a on frame 30 when the delay
    // ends.
    addNode()->runAction(Sequence::create(note("a"), DelayTime::create(0.5f), note("b"))->reverse());
    step(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"b@1", "a@30"}));
}

TEST_F(ActionTest, RepeatForeverFiresItsInnerCallFuncEveryLoop) {
    int calls = 0;
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }))));
    step(29);
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
    // 150 frames in all, at 30 frames a loop, make 5 calls, and the action is still on the node
    // because it has no end of its own.
    step(120);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextLoop) {
    int calls = 0;
    addNode()->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.025f), CallFunc::create([&] { ++calls; }))));
    // One loop lasts 1.5 frames, so without carrying each would be rounded up to 2 frames.
    // Stopping at 59 frames also keeps the time clear of 1 s, where the 40th loop would end right
    // on the frame.
    step(59);  // 0.983 s holds 39 loops of 0.025 s; without carrying it would be 29
    EXPECT_EQ(calls, 39);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    markStart();
    Node* node = addNode();
    // Each loop takes 15 frames and moves 10 further from where the last one ended, so x is 30
    // after frame 45. The remaining 15 frames show that no fourth loop starts.
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), note("loop")), 3));
    step(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"loop@15", "loop@30", "loop@45"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatOfAnInstantRunsEveryTimeInTheFirstFrame) {
    int calls = 0;
    // An instant takes no time, so all four runs fit in one frame instead of being spread over
    // four.
    addNode()->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    step();
    EXPECT_EQ(calls, 4);
}

TEST_F(ActionTest, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    Node* node = addNode();
    // A spawn lasts as long as its longest part, here the 1 s turn. The move is done after 30
    // frames and has to hold x at 30 while the turn goes on to frame 60.
    Spawn* spawn = Spawn::create(MoveBy::create(0.5f, {30, 0}), RotateBy::create(1.0f, 60), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_NEAR(node->getRotation(), 30, 1e-3f);
    step(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_FLOAT_EQ(node->getRotation(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ToActionsEndExactlyOnTheirTargets) {
    Node* node = addNode();
    node->setOpacity(255);
    // All five parts end on the same frame. The checks ask for the targets themselves rather than
    // values near them, so the last frame has to land on the target whatever rounding the steps
    // before it brought.
    node->runAction(Spawn::create(MoveTo::create(0.5f, {7, 9}), ScaleTo::create(0.5f, 3, 0.5f),
                                  RotateTo::create(0.5f, -45), TintTo::create(0.5f, 10, 20, 30),
                                  FadeTo::create(0.5f, 100)));
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(7, 9));
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), -45);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(node->getOpacity(), 100);
}

TEST_F(ActionTest, FadesPassThroughTheMiddleAndEndOnTheirValues) {
    struct Case {
        const char* name;
        std::uint8_t start;
        std::function<FiniteTimeAction*()> make;
        std::uint8_t middle;
        std::uint8_t end;
    };
    // Halfway between 0 and 255 is 127.5, and the expected 128 means that opacity is rounded
    // rather than cut down to 127. FadeTo starts from the node's own opacity: from 200 to 100 the
    // middle is 150.
    const std::vector<Case> cases = {
        {"FadeOut", 255, [] { return FadeOut::create(1.0f); }, 128, 0},
        {"FadeIn", 0, [] { return FadeIn::create(1.0f); }, 128, 255},
        {"FadeTo", 200, [] { return FadeTo::create(1.0f, 100); }, 150, 100},
        {"FadeIn reversed", 255, [] { return FadeIn::create(1.0f)->reverse(); }, 128, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setOpacity(c.start);
        node->runAction(c.make());
        step(30);
        EXPECT_EQ(node->getOpacity(), c.middle);
        step(30);
        EXPECT_EQ(node->getOpacity(), c.end);
    }
}

TEST_F(ActionTest, BlinkTogglesAndRestoresTheVisibilityItStartedWith) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        Node* node = addNode();
        node->setVisible(visible);
        // Two blinks in 1 s take 30 frames each, hidden for the first 15 and shown for the rest.
        // Frame 6 falls in the hidden half and frame 18 in the shown half. The node that started
        // hidden must end hidden, although a blink closes with its shown half.
        node->runAction(Blink::create(1.0f, 2));
        step(6);  // early in the first blink: hidden
        EXPECT_FALSE(node->isVisible());
        step(12);  // second half of the first blink: shown
        EXPECT_TRUE(node->isVisible());
        step(42);
        EXPECT_EQ(node->isVisible(), visible);
    }
}

TEST_F(ActionTest, StoppingBlinkRestoresVisibility) {
    Node* node = addNode();
    Action* blink = node->runAction(Blink::create(1.0f, 2));
    blink->setTag(5);
    step(6);
    ASSERT_FALSE(node->isVisible());
    // Stopped in a hidden phase, the action has to put the visibility back itself, or the node
    // would stay invisible for good.
    node->stopActionByTag(5);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, InstantsApplyOnTheFirstFrame) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<bool(const Node&)> applied;
    };
    // A new node is visible, so Show and the reversed Hide come after a Hide, as on their own they
    // would pass without doing anything. Two toggles in one frame cancel out, which shows that
    // both ran.
    const std::vector<Case> cases = {
        {"Hide", [] { return Hide::create(); }, [](const Node& n) { return !n.isVisible(); }},
        {"Show", [] { return Sequence::create(Hide::create(), Show::create()); },
         [](const Node& n) { return n.isVisible(); }},
        {"Hide reversed", [] { return Sequence::create(Hide::create(), Hide::create()->reverse()); },
         [](const Node& n) { return n.isVisible(); }},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }, [](const Node& n) { return !n.isVisible(); }},
        {"ToggleVisibility twice", [] { return Repeat::create(ToggleVisibility::create(), 2); },
         [](const Node& n) { return n.isVisible(); }},
        {"Place", [] { return Place::create({12, 34}); },
         [](const Node& n) { return n.getPosition() == Vec2(12, 34); }},
        {"CallFuncN", [] { return CallFuncN::create([](Node* n) { n->setTag(77); }); },
         [](const Node& n) { return n.getTag() == 77; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.make());
        step();
        EXPECT_TRUE(c.applied(*node));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, RemoveSelfRemovesAndFreesTheNode) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup);
        bool freed = false;
        auto* node = new Watched(&freed);
        scene->addChild(node);
        // This gives up the reference from new, which leaves the scene as the only owner, so
        // removing the node must free it.
        node->release();
        node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(cleanup)));
        // The 0.1 s delay ends on frame 6, so the node is still there after 5. With either value
        // of cleanup the node must be freed in the same frame that removes it, so the running
        // action may not keep it alive any longer.
        step(5);
        EXPECT_EQ(scene->getChildrenCount(), 1u);
        step();
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_TRUE(freed);
    }
}

TEST_F(ActionTest, CallbackThatStopsItsTargetEndsTheWholeAction) {
    struct Case {
        const char* name;
        std::function<void(Node*)> stop;
    };
    const std::vector<Case> cases = {
        {"stopAllActions", [](Node* n) { n->stopAllActions(); }},
        {"removeFromParent", [](Node* n) { n->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        markStart();
        Node* node = addNode();
        RefPtr<Node> keep(node);  // removal would free it
        auto* stopper = CallFuncN::create(c.stop);
        // The callback stops everything while its own sequence is still being stepped. Nothing may
        // follow it: not "after" in the same sequence, not the later repeats, and not "other" in
        // the parallel part, which would be due on frame 3.
        node->runAction(Spawn::create(
            Repeat::create(Sequence::create(note("before"), stopper, note("after"), DelayTime::create(0.1f)), 3),
            Sequence::create(DelayTime::create(0.05f), note("other"))));
        step(10);
        EXPECT_EQ(journal, (std::vector<std::string>{"before@1"}));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, CallbackMayReplaceTheRunningActions) {
    markStart();
    Node* node = addNode();
    // "dropped" belongs to the stopped sequence and must not run. The new action gets its first
    // time in the next frame, so its 6 frames of delay end on frame 7 and not on frame 6.
    node->runAction(Sequence::create(note("old"), CallFuncN::create([this](Node* n) {
                                         n->stopAllActions();
                                         n->runAction(Sequence::create(DelayTime::create(0.1f), note("new")));
                                     }),
                                     note("dropped")));
    step(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"old@1", "new@7"}));
}

TEST_F(ActionTest, StopActionByTagStopsOnlyThatAction) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, {60, 0}))->setTag(1);
    node->runAction(RotateBy::create(1.0f, 60))->setTag(2);
    step(30);
    // The move is halfway at this point, so x stays at 30, while the turn goes on to its full 60.
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_NE(node->getActionByTag(2), nullptr);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_FLOAT_EQ(node->getRotation(), 60);
}

TEST_F(ActionTest, CloneRunsIndependentlyOfTheOriginal) {
    Sequence* original = Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10}));
    Node* first = addNode();
    Node* second = addNode();
    first->runAction(original);
    step(30);
    // The original is half done when it is cloned, and the clone still has to begin from the
    // start. After 30 more frames the first node is at (10, 10), while the second has made only
    // the first move and is at (10, 0).
    second->runAction(original->clone());
    step(30);
    EXPECT_EQ(first->getPosition(), Vec2(10, 10));
    EXPECT_EQ(second->getPosition(), Vec2(10, 0));
    step(30);
    EXPECT_EQ(second->getPosition(), Vec2(10, 10));
}

TEST_F(ActionTest, ConcurrentMovesAddUp) {
    Node* node = addNode();
    // Moves running at once have to add to each other: x ends at 60 - 30 = 30. If each wrote its
    // own start plus its own progress, the last one to run would undo the others.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 30}));
    node->runAction(MoveBy::create(1.0f, {-30, 0}));
    step(60);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
}

TEST_F(ActionTest, EasesKeepTheDurationAndReshapeTheMiddle) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float middle;
    };
    // With rate 2, half the time gives 0.5 squared = 0.25 of the way for EaseIn and the square
    // root, 0.7071, for EaseOut. The reversed EaseIn covers 0.7071 by halfway too, so from 100 it
    // is at 29.29.
    const std::vector<Case> cases = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 25},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 70.710678f},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 50},
        {"EaseIn reversed", [](ActionInterval* a) { return EaseIn::create(a, 2)->reverse(); }, 100 - 70.710678f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        // The reversed move goes from 100 down to 0. The name is compared as a std::string because
        // comparing two const char* would compare addresses.
        node->setPositionX(c.name == std::string("EaseIn reversed") ? 100 : 0);
        ActionInterval* move = MoveBy::create(1.0f, {100, 0});
        ActionInterval* eased = c.wrap(move);
        EXPECT_FLOAT_EQ(eased->getDuration(), 1.0f);
        node->runAction(eased);
        step(30);
        EXPECT_NEAR(node->getPositionX(), c.middle, 1e-2f);
        step(30);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.name == std::string("EaseIn reversed") ? 0 : 100);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, ProgressActionsDriveTheTimerPercentage) {
    struct Case {
        const char* name;
        float start;
        std::function<FiniteTimeAction*()> make;
        float middle;
        float end;
    };
    // The bar starts at 20, which ProgressTo uses and ProgressFromTo must ignore. Reversed, 100 to
    // 40 becomes 40 to 100 with 70 in the middle; starting from the bar's 20 would give 60.
    const std::vector<Case> cases = {
        {"ProgressTo", 20, [] { return ProgressTo::create(1.0f, 80); }, 50, 80},
        {"ProgressFromTo", 20, [] { return ProgressFromTo::create(1.0f, 100, 0); }, 50, 0},
        {"ProgressFromTo reversed", 20, [] { return ProgressFromTo::create(1.0f, 100, 40)->reverse(); }, 70, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* bar = ProgressTimer::create(Sprite::create());
        scene->addChild(bar);
        bar->setPercentage(c.start);
        bar->runAction(c.make());
        step(30);
        EXPECT_NEAR(bar->getPercentage(), c.middle, 1e-3f);
        step(30);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.end);
    }
}

TEST_F(ActionTest, ProgressOnAPlainNodeDoesNothing) {
    Node* node = addNode();
    // On a node without a percentage the action still runs out its 6 frames and is then removed
    // like any other.
    node->runAction(ProgressTo::create(0.1f, 50));
    step(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FlipsMirrorSpritesAndReverseToTheOtherSide) {
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    // Reversing a flip negates its argument, so the reversed FlipY(false) turns the vertical flip
    // on.
    sprite->runAction(Sequence::create(FlipX::create(true), FlipY::create(false)->reverse()));
    step();
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    sprite->runAction(FlipX::create(true)->reverse());
    step();
    EXPECT_FALSE(sprite->isFlippedX());
}

TEST_F(ActionTest, NullPartsAreSkippedAndNullInnersRefused) {
    int calls = 0;
    Node* node = addNode();
    // The leading null is skipped and does not end the list, so the callback behind it still runs.
    // Wrappers that need an inner action return null without one, while an empty sequence is a
    // valid action of zero length.
    node->runAction(Sequence::create(nullptr, CallFunc::create([&] { ++calls; }), nullptr));
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_FLOAT_EQ(Sequence::createWithVector({})->getDuration(), 0);
}

} // namespace
