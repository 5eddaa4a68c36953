/*
 * Injects touches and keys and checks which listeners hear them and in what order. Listeners are
 * attached to nodes, where draw order decides who is asked first, or given a fixed priority that
 * places them before or after the scene graph. Callbacks append to a shared list, which each test
 * compares after the injected input, with no frame stepped in between. The returned bool from a
 * touch-began callback decides whether that listener takes the touch, and this governs both
 * swallowing and later events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/InputInjector.h"
#include "engine/Node.h"

namespace {

using engine::EventListenerTouchOneByOne;
using engine::InputInjector;
using engine::Node;
using engine::Vec2;

class TouchDispatchTest : public testsupport::EngineFixture {
protected:
    // A full-screen node whose listener records what it hears.
    Node* addListeningNode(const std::string& name, int z, bool swallow, bool takes = true) {
        // Covering the whole window means a tap anywhere inside it hits each of these nodes, so
        // who hears it depends on order and swallowing, not on position.
        Node* node = Node::create();
        node->setContentSize(director->getWinSize());
        scene->addChild(node, z, name);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name and the answer are captured by value because the parameters are gone by the
        // time a touch arrives; this is needed to reach the shared list.
        listener->onTouchBegan = [this, name, takes](engine::Touch*, engine::Event*) {
            heard.push_back(name + ":began");
            return takes;
        };
        listener->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { heard.push_back(name + ":ended"); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    std::vector<std::string> heard;
};

TEST_F(TouchDispatchTest, TopmostNodeHearsFirstAndSwallowingHidesTheTouch) {
    addListeningNode("low", 1, true);
    addListeningNode("high", 2, true);
    InputInjector::shared().tapWorld({100, 100});
    // A tap is a begin followed by an end. The node with z 2 takes both, and the lower one hears
    // nothing, not even the end.
    EXPECT_EQ(heard, (std::vector<std::string>{"high:began", "high:ended"}));
}

TEST_F(TouchDispatchTest, NonSwallowingListenerLetsTheTouchThrough) {
    addListeningNode("low", 1, true);
    addListeningNode("high", 2, false);
    InputInjector::shared().tapWorld({100, 100});
    // Delivery goes phase by phase: both listeners hear the begin before either hears the end.
    EXPECT_EQ(heard, (std::vector<std::string>{"high:began", "low:began", "high:ended", "low:ended"}));
}

TEST_F(TouchDispatchTest, AListenerThatDeclinesDoesNotSwallow) {
    addListeningNode("low", 1, true);
    addListeningNode("high", 2, true, false);
    InputInjector::shared().tapWorld({100, 100});
    // Although "high" is set to swallow, declining the begin cancels that, and it also gets no end
    // event.
    EXPECT_EQ(heard, (std::vector<std::string>{"high:began", "low:began", "low:ended"}));
}

TEST_F(TouchDispatchTest, DrawOrderFollowsTheTreeNotJustZ) {
    Node* back = addListeningNode("back", 5, true);
    addListeningNode("front", 1, true);
    // A child of the z-5 node draws after everything at z 1.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        heard.push_back("grandchild:began");
        return true;
    };
    Node* grandchild = Node::create();
    // The negative z puts the child behind its parent while keeping both inside the same subtree.
    back->addChild(grandchild, -1);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, grandchild);
    InputInjector::shared().tapWorld({100, 100});
    // back itself draws after its negative-z child, so it is asked first.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "back:began");
}

TEST_F(TouchDispatchTest, ListenerIsGoneWhenItsNodeLeaves) {
    Node* high = addListeningNode("high", 2, true);
    addListeningNode("low", 1, true);
    // Removed before the tap, so the remaining node is reached although "high" was above it and
    // swallowing.
    high->removeFromParent();
    InputInjector::shared().tapWorld({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"low:began", "low:ended"}));
}

TEST_F(TouchDispatchTest, NodesOffTheRunningSceneHearNothing) {
    Node* orphan = Node::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        heard.push_back("orphan");
        return true;
    };
    // The orphan is registered but never added to the scene, and registration alone must not be
    // enough to receive touches.
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, orphan);
    InputInjector::shared().tapWorld({100, 100});
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchDispatchTest, FixedPriorityListenersSurroundTheSceneGraph) {
    // Non-swallowing, because a swallowed touch would not get as far as the listener with priority
    // 1.
    addListeningNode("graph", 1, false);
    // Priority 1 is registered before -1, so the expected order cannot come from registration
    // order. Negative priorities run ahead of the scene graph and positive ones after it.
    for (int priority : {1, -1}) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, priority](engine::Touch*, engine::Event*) {
            heard.push_back("fixed" + std::to_string(priority));
            return false;
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
    }
    // Only the begin is sent, which is why the list holds no end entry.
    InputInjector::shared().touchBeganAtWorld(1, {10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"fixed-1", "graph:began", "fixed1"}));
}

TEST_F(TouchDispatchTest, RemovingAListenerDuringDispatchIsSafe) {
    Node* high = addListeningNode("high", 2, false);
    addListeningNode("low", 1, true);
    auto* remover = EventListenerTouchOneByOne::create();
    // Runs first because of its negative priority and detaches "high" while the touch is still
    // being delivered. The dispatcher must then skip that node's listener in the same pass and
    // carry on to "low". Returning false keeps this listener out of the end phase.
    remover->onTouchBegan = [high](engine::Touch*, engine::Event*) {
        high->removeFromParent();
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(remover, -1);
    InputInjector::shared().tapWorld({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"low:began", "low:ended"}));
}

TEST_F(TouchDispatchTest, ScreenPointsMapToDesignCoordinates) {
    Vec2 seen;
    Node* node = addListeningNode("n", 1, true);
    (void)node;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        seen = t->getLocation();
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    // 854 x 480 frame, 800 x 480 fixed-height design: one pixel is one unit.
    InputInjector::shared().touchBegan(2, {854, 0});
    // Screen y grows downward and world y upward, so the top right pixel (854, 0) becomes (854,
    // 480).
    EXPECT_NEAR(seen.x, 854, 1e-3);
    EXPECT_NEAR(seen.y, 480, 1e-3);
}

TEST_F(TouchDispatchTest, KeysAndCustomEvents) {
    std::vector<std::string> got;
    auto* keys = engine::EventListenerKeyboard::create();
    // Only the release is observed, so pressKey has to deliver a full press and release.
    keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) {
        if (k == engine::KeyCode::Back) got.push_back("back");
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    director->getEventDispatcher()->addCustomEventListener("ping", [&](engine::EventCustom* e) {
        // User data travels as an untyped pointer, so sender and receiver must agree on the type.
        // Here it is the address of a local string that stays alive during the dispatch.
        got.push_back(*static_cast<std::string*>(e->getUserData()));
    });
    InputInjector::shared().pressKey(engine::KeyCode::Back);
    std::string payload = "pong";
    director->getEventDispatcher()->dispatchCustomEvent("ping", &payload);
    // Nobody listens for this name, so the same payload must not show up a second time.
    director->getEventDispatcher()->dispatchCustomEvent("other", &payload);
    EXPECT_EQ(got, (std::vector<std::string>{"back", "pong"}));
}

} // namespace
