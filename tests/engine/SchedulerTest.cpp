/*
 * Runs nodes in a live scene frame by frame and checks when their timer callbacks fire, in what
 * order and how they stop. A test schedules lambdas that bump a local counter or append to a
 * journal, advances the director, then reads the tally. Time moves through step(n), whose frames
 * last 1/60 s by the numbers asserted below, or through mainLoop(dt) where a test needs another
 * frame length. The lambdas capture locals by reference, so a tally must outlive the frames that
 * are run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"

namespace {

using engine::Node;

class SchedulerTest : public testsupport::EngineFixture {
protected:
    // The returned pointer is borrowed: the scene's reference keeps the node alive, so a test that
    // removes the node and still uses it must retain it first.
    Node* addRunningNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

// One row of the rate table: a timer interval in seconds, the frame rate to simulate, and the
// calls expected in one simulated second.
struct FireCase {
    float interval;
    int framesPerSecond;
    int expectedPerSecond;
};

class SchedulerRateTest : public SchedulerTest, public ::testing::WithParamInterface<FireCase> {};

// A timer fires on the first frame where its elapsed time reaches the interval, and the excess is
// dropped. At 60 frames a second a 0.02 s timer has 0.0167 s after one frame and 0.0333 s after
// two, so it fires on every second frame, 30 times; carrying the excess over would give about 50.
TEST_P(SchedulerRateTest, FiresAtMostOncePerFrameWithoutCatchingUp) {
    const FireCase c = GetParam();
    Node* node = addRunningNode();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, c.interval, "tick");
    for (int i = 0; i < c.framesPerSecond; ++i) director->mainLoop(1.0f / c.framesPerSecond);
    EXPECT_EQ(fired, c.expectedPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Intervals, SchedulerRateTest,
                         ::testing::Values(FireCase{0.02f, 60, 30},   // the battle tick
                                           FireCase{0.0f, 60, 60},    // every frame
                                           FireCase{0.02f, 30, 30},   // slower display
                                           FireCase{0.05f, 60, 20},   // three frames
                                           FireCase{0.1f, 60, 10},    // six frames
                                           FireCase{0.5f, 60, 2},
                                           FireCase{0.01f, 60, 60},   // cannot fire twice in a frame
                                           FireCase{1.0f, 60, 1}));

TEST_F(SchedulerTest, OneShotFiresOnceAfterItsDelay) {
    Node* node = addRunningNode();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 1.0f, "once");
    // Frame 59 ends at about 0.983 s, just short of the 1 s delay; the 60th reaches it.
    step(59);
    EXPECT_EQ(fired, 0);
    step(1);
    EXPECT_EQ(fired, 1);
    step(120);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, RepeatCountAndDelay) {
    Node* node = addRunningNode();
    std::vector<unsigned> frames;
    // The arguments are interval, repeat count, delay and key. The count covers repeats after the
    // first call, so 2 gives three calls.
    node->schedule([&](float) { frames.push_back(director->getTotalFrames()); }, 0.05f, 2, 0.1f, "rep");
    step(60);
    // First after the 6-frame delay, then every third frame, three times in all.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 3u);
    EXPECT_EQ(frames[2] - frames[1], 3u);
}

TEST_F(SchedulerTest, UnschedulingInsideItsOwnCallbackStopsIt) {
    Node* node = addRunningNode();
    int fired = 0;
    node->schedule([&](float) {
        ++fired;
        node->unschedule("self");
    }, 0, "self");
    step(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, UnschedulingAnotherTimerInsideACallbackSkipsItThisFrame) {
    Node* node = addRunningNode();
    int second = 0;
    // This timer was scheduled earlier and runs earlier in the frame, so the removal has to take
    // effect within the same pass over the timers.
    node->schedule([&](float) { node->unschedule("second"); }, 0, "first");
    node->schedule([&](float) { ++second; }, 0, "second");
    step(3);
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, ATargetFreedByItsOwnCallbackIsSafe) {
    Node* node = addRunningNode();
    int fired = 0;
    node->schedule([&](float) {
        ++fired;
        node->removeFromParent();  // drops the last reference
    }, 0, "suicide");
    // The frames after the removal would raise the count above 1 if the scheduler still held the
    // timer.
    step(3);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, AddingATimerInsideACallbackStartsNextFrame) {
    Node* node = addRunningNode();
    int added = 0;
    // The inner timer has interval 0, yet the frame that adds it leaves it out; the two frames
    // after that bring the count to 2.
    node->scheduleOnce([&](float) { node->schedule([&](float) { ++added; }, 0, "added"); }, 0, "adder");
    step(1);
    EXPECT_EQ(added, 0);
    step(2);
    EXPECT_EQ(added, 2);
}

TEST_F(SchedulerTest, NodeTimersWaitUntilItEntersAndStopWhilePaused) {
    // Held here because the node has no parent yet and a step drains the autorelease pool.
    engine::RefPtr<Node> node(Node::create());
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0, "t");
    step(3);
    EXPECT_EQ(fired, 0);
    scene->addChild(node.get());
    step(3);
    EXPECT_EQ(fired, 3);
    node->pause();
    step(3);
    EXPECT_EQ(fired, 3);
    node->resume();
    step(1);
    EXPECT_EQ(fired, 4);
}

TEST_F(SchedulerTest, TimersDueInOneFrameFireInTheOrderTheyWereScheduled) {
    Node* first = addRunningNode();
    Node* second = addRunningNode();
    std::vector<std::string> journal;
    // The later timer on the earlier node, scheduled from another timer's
    // callback some frames after the first.
    first->schedule([&](float) { journal.push_back("camera"); }, 0.02f, "camera");
    step(3);
    second->scheduleOnce([&](float) {
        first->schedule([&](float) { journal.push_back("tick"); }, 0.02f, "tick");
        second->schedule([&](float) { journal.push_back("last"); }, 0.02f, "last");
    }, 0, "start");
    step();
    journal.clear();
    // At 40 frames a second every 0.02 s timer fires in every frame.
    for (int frame = 0; frame < 3; ++frame) director->mainLoop(1.0f / 40);
    EXPECT_EQ(journal, (std::vector<std::string>{"camera", "tick", "last", "camera", "tick", "last", "camera", "tick",
                                                 "last"}));

    journal.clear();
    // Scheduling under a key in use swaps the callback and keeps the timer's place, so "camera
    // again" still comes first. Unscheduling gives the place up: "tick again" lands behind "last",
    // although its node is the earlier one.
    first->schedule([&](float) { journal.push_back("camera again"); }, 0.02f, "camera");
    first->unschedule("tick");
    first->schedule([&](float) { journal.push_back("tick again"); }, 0.02f, "tick");
    director->mainLoop(1.0f / 40);
    EXPECT_EQ(journal, (std::vector<std::string>{"camera again", "last", "tick again"}));
}

struct Ticker : Node {
    int ticks = 0;
    void tick(float) { ++ticks; }
};

TEST_F(SchedulerTest, ScheduleAndUnscheduleByMemberFunction) {
    auto* ticker = new Ticker();
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->schedule(&Ticker::tick, 0.02f);
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
    step(60);
    EXPECT_EQ(ticker->ticks, 30);
    ticker->unschedule(&Ticker::tick);
    step(10);
    EXPECT_EQ(ticker->ticks, 30);
}

struct Updater : Node {
    std::vector<std::string>* journal = nullptr;
    // A 1/60 s frame times 600 rounds to 10, which keeps float error out of the compared text. The
    // journal must be set before the first update runs.
    void update(float dt) override { journal->push_back("update " + std::to_string(std::lround(dt * 600))); }
};

TEST_F(SchedulerTest, PerFrameUpdateRunsBeforeTimersUntilUnscheduled) {
    std::vector<std::string> journal;
    auto* updater = new Updater();
    updater->journal = &journal;
    updater->autorelease();
    scene->addChild(updater);
    updater->schedule([&](float) { journal.push_back("timer"); }, 0, "timer");
    // Registered after the timer, yet the update is expected ahead of it in the frame.
    updater->scheduleUpdate();
    step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"update 10", "timer", "update 10", "timer"}));

    journal.clear();
    updater->unscheduleUpdate();
    step();
    EXPECT_EQ(journal, std::vector<std::string>{"timer"});

    journal.clear();
    updater->scheduleUpdate();
    // Drops the per-frame update along with the keyed timers.
    updater->unscheduleAllCallbacks();
    step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(updater->isScheduled("timer"));
}

TEST_F(SchedulerTest, CleanupOnRemovalStopsTimers) {
    Node* node = addRunningNode();
    // Keeps the node alive past its removal so that isScheduled can still be called on it; the
    // release at the end pairs with this.
    node->retain();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0, "t");
    node->removeFromParent();
    step(3);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(node->isScheduled("t"));
    node->release();
}

} // namespace
