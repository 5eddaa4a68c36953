/*
 * Plays short scripts through HostScriptRunner against a live scene and checks the returned
 * problem, the number of frames used and the input events that arrived. runScript() parses the
 * text, builds a new frame loop and runs the steps; recording listeners on scene nodes collect
 * taps and touches meanwhile. An empty result means that every step worked, otherwise it holds the
 * line number, the step and the reason. The timing tests count 60 frames to a virtual second and
 * note at which frame an event came.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/ui/EditBox.h"
#include "host/HostFrameLoop.h"
#include "host/HostScript.h"
#include "host/HostScriptRunner.h"

// A game class in the global namespace, as the game's own layers are.
class MenuLayer : public engine::Node {
public:
    static MenuLayer* create() { return engine::createAutoreleased<MenuLayer>(); }
};

namespace {

class HostScriptRunnerTest : public testsupport::EngineFixture {
protected:
    // Runs `text` on a loop with `frameLimit`; returns the failure, if any.
    std::string runScript(const std::string& text, std::optional<std::uint64_t> frameLimit = std::nullopt) {
        const HostScript script = HostScript::parse(text);
        // A typing error in a test's script shows up here instead of as a puzzling result later
        // on.
        EXPECT_TRUE(script.ok()) << script.error();
        // A new loop for each call, so a frame limit counts from the start of this script even
        // when the test has run others before.
        loop.emplace(frameLimit, false);
        const unsigned before = director->getTotalFrames();
        std::string problem = HostScriptRunner(*loop).run(script.steps());
        // The director's counter runs on across calls, so only the difference belongs to this
        // script.
        framesRun = director->getTotalFrames() - before;
        return problem;
    }

    // A 100 x 40 node at (200, 100) that records where taps end, on the scene
    // unless another parent is given.
    engine::Node* addTapTarget(const std::string& name, engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        node->setPosition(200, 100);
        node->setContentSize({100, 40});
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch; without that the listener would not be told where it
        // ends.
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        // The position is recorded without checking the node's bounds, so a tap that misses the
        // node shows up with its wrong coordinates instead of vanishing.
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { taps.push_back(touch->getLocation()); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    engine::ui::EditBox* addEditBox(const std::string& name) {
        auto* box = engine::ui::EditBox::create({200, 40}, "missing-field-background.png");
        box->setName(name);
        scene->addChild(box);
        return box;
    }

    // Records every touch event anywhere on the screen, with the frame it came after.
    void addTouchRecorder() {
        engine::Node* node = engine::Node::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Makes one handler for each event kind, with the kind's letter built in. The handlers
        // capture the fixture, whose `touches` list they fill.
        const auto record = [this](char code) {
            return [this, code](engine::Touch* touch, engine::Event*) {
                touches.push_back({code, touch->getId(), touch->getLocation(), director->getTotalFrames()});
            };
        };
        // Cannot use record() directly, because this callback has to return true for the moves and
        // the end to follow. It captures `record` by value, as the local is gone by the time a
        // touch arrives.
        listener->onTouchBegan = [record](engine::Touch* touch, engine::Event* event) {
            record('b')(touch, event);
            return true;
        };
        listener->onTouchMoved = record('m');
        listener->onTouchEnded = record('e');
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        scene->addChild(node);
    }

    struct TouchEvent {
        char code;
        int id;
        engine::Vec2 at;
        // The director's frame count when the event came. Events sent before a script's first
        // frame carry the count the test read beforehand.
        unsigned frame;
        // Lets a test compare the whole list at once, so an extra, missing or misplaced event
        // fails it.
        bool operator==(const TouchEvent&) const = default;
    };

    // Optional because the loop takes its limit when it is built, and that is known only in
    // runScript().
    std::optional<HostFrameLoop> loop;
    unsigned framesRun = 0;
    std::vector<engine::Vec2> taps;
    std::vector<TouchEvent> touches;
};

TEST_F(HostScriptRunnerTest, TapsADesignPointThenRunsAFrame) {
    addTapTarget("target");
    EXPECT_EQ(runScript("tap 210 130\n"), "");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], engine::Vec2(210, 130));
    // The tap is followed by exactly one frame, which lets the game react before the next step.
    EXPECT_EQ(framesRun, 1u);
}

TEST_F(HostScriptRunnerTest, TapsANodeAtItsCentre) {
    addTapTarget("target");
    EXPECT_EQ(runScript("tap-node target\n"), "");
    ASSERT_EQ(taps.size(), 1u);
    // The centre of the target: 200 + 100 / 2 = 250 and 100 + 40 / 2 = 120.
    EXPECT_EQ(taps[0], engine::Vec2(250, 120));
    EXPECT_EQ(framesRun, 1u);
}

TEST_F(HostScriptRunnerTest, FindsNodesDeepInTheTree) {
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    engine::Node* inner = engine::Node::create();
    inner->setName("deep");
    holder->addChild(inner);
    // The inner node has no size and no listener, yet the tap succeeds: the step needs a visible
    // node, not one that reacts.
    EXPECT_EQ(runScript("expect-node deep\ntap-node deep\n"), "");
}

// Two nodes share the name; the path picks the one under "panel", and the
// steps that read nodes take paths too.
TEST_F(HostScriptRunnerTest, FindsANodeByItsPath) {
    // Added before the panel, so a search for the plain name "target" would meet this node first.
    // It sits elsewhere, and the tap's position therefore tells the two apart.
    engine::Node* decoy = engine::Node::create();
    decoy->setName("target");
    scene->addChild(decoy);
    engine::Node* panel = engine::Node::create();
    panel->setName("panel");
    scene->addChild(panel);
    addTapTarget("target", panel);
    engine::Label* label = engine::Label::createWithSystemFont("3", "Arial", 20);
    label->setName("count");
    panel->addChild(label);

    EXPECT_EQ(runScript("tap-node panel/target\nexpect-node panel/count\nexpect-label panel/count 3\n"), "");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], engine::Vec2(250, 120));
    // Both names exist, but no "panel" lies below a "target", so the order of the parts counts.
    EXPECT_EQ(runScript("tap-node target/panel\n"),
              "line 1: tap-node target/panel: no node named 'target/panel' on the running scene");
}

TEST_F(HostScriptRunnerTest, RefusesToTapAMissingOrHiddenNode) {
    engine::Node* hidden = addTapTarget("hidden");
    hidden->setVisible(false);
    engine::Node* parent = engine::Node::create();
    // The child itself stays visible. The step must look at the parents as well to find that it
    // cannot be seen.
    parent->setVisible(false);
    scene->addChild(parent);
    engine::Node* child = engine::Node::create();
    child->setName("underHidden");
    parent->addChild(child);

    EXPECT_EQ(runScript("wait 0\ntap-node missing\n"),
              "line 2: tap-node missing: no node named 'missing' on the running scene");
    EXPECT_EQ(runScript("tap-node hidden\n"), "line 1: tap-node hidden: node 'hidden' is not visible");
    EXPECT_EQ(runScript("tap-node underHidden\n"), "line 1: tap-node underHidden: node 'underHidden' is not visible");
    EXPECT_TRUE(taps.empty());
}

TEST_F(HostScriptRunnerTest, StopsAtTheFirstFailingStep) {
    addTapTarget("target");
    EXPECT_EQ(runScript("expect-node target\nexpect-node missing\ntap-node target\n"),
              "line 2: expect-node missing: no node named 'missing' on the running scene");
    // The third step would have tapped an existing node, so an empty list proves that it never
    // ran.
    EXPECT_TRUE(taps.empty());
    // Looking for a node takes no frame, whether it is found or not.
    EXPECT_EQ(framesRun, 0u);
}

TEST_F(HostScriptRunnerTest, PressesBack) {
    std::vector<std::pair<engine::KeyCode, bool>> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::KeyCode key, engine::Event*) { keys.emplace_back(key, true); };
    listener->onKeyReleased = [&](engine::KeyCode key, engine::Event*) { keys.emplace_back(key, false); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    EXPECT_EQ(runScript("back\n"), "");
    // One step sends both the press and the release, in this order, and then runs a single frame.
    const std::vector<std::pair<engine::KeyCode, bool>> expected{{engine::KeyCode::Back, true},
                                                                  {engine::KeyCode::Back, false}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(framesRun, 1u);
}

TEST_F(HostScriptRunnerTest, TypesIntoAnEditBox) {
    engine::ui::EditBox* box = addEditBox("name");
    EXPECT_EQ(runScript("type name Big Joe\n"), "");
    // Everything after the node's name is the text, spaces included.
    EXPECT_EQ(box->getText(), "Big Joe");
    EXPECT_EQ(framesRun, 1u);
}

TEST_F(HostScriptRunnerTest, TypingNeedsAnEnabledEditBox) {
    addTapTarget("plain");
    addEditBox("locked")->setEnabled(false);
    // A node of the wrong kind is reported with its class, which helps when a path leads to the
    // wrong node.
    EXPECT_EQ(runScript("type plain hello\n"), "line 1: type plain hello: node 'plain' is a engine::Node, not an edit box");
    EXPECT_EQ(runScript("type locked hello\n"), "line 1: type locked hello: edit box 'locked' cannot be edited");
    EXPECT_EQ(runScript("type nobody hello\n"),
              "line 1: type nobody hello: no node named 'nobody' on the running scene");
}

TEST_F(HostScriptRunnerTest, WaitLetsVirtualTimePass) {
    EXPECT_EQ(runScript("wait 0.5\nwait 0\n"), "");
    // Half a second makes 30 frames, and waiting for 0 adds none.
    EXPECT_EQ(framesRun, 30u);
}

TEST_F(HostScriptRunnerTest, WaitSceneAcceptsTheRunningSceneOrAChildByEitherName) {
    scene->addChild(MenuLayer::create());
    // A class may be given with or without its namespace, and a child of the scene counts as well
    // as the scene itself. Each is there already, so no frame is spent.
    EXPECT_EQ(runScript("wait-scene engine::Scene\nwait-scene Scene\nwait-scene MenuLayer\n"), "");
    EXPECT_EQ(framesRun, 0u);
}

TEST_F(HostScriptRunnerTest, WaitSceneWaitsForTheReplacement) {
    engine::Scene* next = engine::Scene::create();
    next->addChild(MenuLayer::create());
    // The change takes effect with the next frame; until then the old scene is still the running
    // one, and it has the same class as the new one.
    director->replaceScene(next);
    // The scene still running is on its way out, so it does not count.
    EXPECT_EQ(runScript("wait-scene Scene\n"), "");
    EXPECT_EQ(framesRun, 1u);
    EXPECT_EQ(director->getRunningScene(), next);
}

TEST_F(HostScriptRunnerTest, WaitSceneGivesUpAfterItsTimeOut) {
    scene->addChild(MenuLayer::create());
    EXPECT_EQ(runScript("wait-scene BattleScene 0.5\n"),
              "line 1: wait-scene BattleScene 0.5: no BattleScene scene within 0.5 s; the running scene is "
              "engine::Scene [MenuLayer]");
    // The time-out of 0.5 s is spent in full, 30 frames, before the step gives up.
    EXPECT_EQ(framesRun, 30u);
}

TEST_F(HostScriptRunnerTest, ADragMovesTheFingerEvenlyOneStepAFrame) {
    addTouchRecorder();
    const unsigned start = director->getTotalFrames();
    // 0.05 s are 3 frames, so each move covers a third of the way: 90 / 3 = 30 across and 30 / 3 =
    // 10 up.
    EXPECT_EQ(runScript("drag 100 100 190 130 0.05\n"), "");
    // Three frames for the moves and one more after the finger is lifted. The end comes right
    // after the last move, with no frame between them, hence the same frame number.
    EXPECT_EQ(framesRun, 4u);
    EXPECT_EQ(touches, (std::vector<TouchEvent>{{'b', 1, {100, 100}, start},
                                                {'m', 1, {130, 110}, start + 1},
                                                {'m', 1, {160, 120}, start + 2},
                                                {'m', 1, {190, 130}, start + 3},
                                                {'e', 1, {190, 130}, start + 3}}));
}

TEST_F(HostScriptRunnerTest, AHoldKeepsTheFingerStillAndTwoFingersHaveTheirOwnTouches) {
    addTouchRecorder();
    const unsigned start = director->getTotalFrames();
    EXPECT_EQ(runScript("hold 50 60 0.5\nhold2 1 2 3 4 0\n"), "");
    // The first hold takes 30 frames and one after its release. The second lasts 0 s and adds only
    // the closing frame, 32 in all.
    EXPECT_EQ(framesRun, 32u);
    const unsigned later = start + 31;
    // A finger at rest sends no move events. Touch 1 is used again once it has been lifted, and
    // the second finger of a pair is touch 2.
    EXPECT_EQ(touches, (std::vector<TouchEvent>{{'b', 1, {50, 60}, start},
                                                {'e', 1, {50, 60}, start + 30},
                                                {'b', 1, {1, 2}, later},
                                                {'b', 2, {3, 4}, later},
                                                {'e', 1, {1, 2}, later},
                                                {'e', 2, {3, 4}, later}}));
}

TEST_F(HostScriptRunnerTest, TwoFingersDragAtOnce) {
    addTouchRecorder();
    const unsigned start = director->getTotalFrames();
    // 0.03 s are 1.8 frames, which become 2 steps, so the first finger moves 20 / 2 = 10 at a
    // time. The second starts and ends at the same point and sends no moves.
    EXPECT_EQ(runScript("drag2 0 0 20 0 500 500 500 500 0.03\n"), "");
    EXPECT_EQ(touches, (std::vector<TouchEvent>{{'b', 1, {0, 0}, start},
                                                {'b', 2, {500, 500}, start},
                                                {'m', 1, {10, 0}, start + 1},
                                                {'m', 1, {20, 0}, start + 2},
                                                {'e', 1, {20, 0}, start + 2},
                                                {'e', 2, {500, 500}, start + 2}}));
}

TEST_F(HostScriptRunnerTest, ExpectLabelReadsTheLabelsText) {
    engine::Label* clock = engine::Label::createWithSystemFont("04:59", "Arial", 20);
    clock->setName("clock");
    scene->addChild(clock);
    addTapTarget("target");
    EXPECT_EQ(runScript("expect-label clock 04:59\n"), "");
    // The label is read as it stands, without running a frame first.
    EXPECT_EQ(framesRun, 0u);
    EXPECT_EQ(runScript("expect-label clock 05:00\n"),
              "line 1: expect-label clock 05:00: label 'clock' shows '04:59', not '05:00'");
    EXPECT_EQ(runScript("expect-label target 1\n"),
              "line 1: expect-label target 1: node 'target' is a engine::Node, not a label");
    EXPECT_EQ(runScript("expect-label score 1\n"),
              "line 1: expect-label score 1: no node named 'score' on the running scene");
}

TEST_F(HostScriptRunnerTest, AStepCutShortByTheFrameLimitFails) {
    // The step asks for 60 frames but only 10 are allowed. The loop stops at its limit and the
    // unfinished step counts as a failure.
    EXPECT_EQ(runScript("wait 1\n", 10),
              "line 1: wait 1: the run reached its limit of 10 frames before the step was done");
    EXPECT_EQ(framesRun, 10u);
    // The wait uses up exactly the 6 frames allowed and succeeds; the tap then fails because it
    // still needs a frame of its own.
    EXPECT_EQ(runScript("wait 0.1\ntap 1 1\n", 6),
              "line 2: tap 1 1: the run reached its limit of 6 frames before the step was done");
    // Steps that need no frame still work at the limit.
    EXPECT_EQ(runScript("wait 0.1\nwait-scene Scene\nwait 0\n", 6), "");
}

} // namespace
