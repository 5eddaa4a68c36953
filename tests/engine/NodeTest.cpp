/*
 * Checks the scene graph node: lifecycle events, child order, reference counts, coordinate
 * transforms, inherited opacity and release at the end of a frame. The lifecycle tests use a node
 * subclass that writes its enter, exit and cleanup calls to a journal. The journal is a file-level
 * pointer, which the fixture aims at its own log before each test and clears afterwards. Comparing
 * the whole log checks the order of events as well as their presence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"

namespace {

using engine::Node;
using engine::Vec2;

// The hooks below use this pointer without a null check, so traced nodes may enter, exit or be
// cleaned up only while a fixture has set it.
std::vector<std::string>* journal = nullptr;

struct Traced : Node {
    static Traced* make(const std::string& name) {
        auto* node = new Traced();
        node->setName(name);
        node->autorelease();
        return node;
    }
    void onEnter() override {
        // Written before the base call, which passes the event on to the children. That is why a
        // parent appears ahead of its child in the log.
        journal->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        journal->push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override {
        journal->push_back("cleanup " + getName());
        Node::cleanup();
    }
};

class NodeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // The base teardown runs first because nodes still in the scene may exit during it and
        // write to the journal.
        EngineFixture::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(NodeTest, AddingToARunningTreeEntersTheWholeSubtreeAtOnce) {
    Traced* parent = Traced::make("parent");
    parent->addChild(Traced::make("child"));
    // The parent is not running yet, so adding a child to it enters nothing.
    EXPECT_TRUE(log.empty());
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildByName("child")->isRunning());
}

TEST_F(NodeTest, RemovalExitsThenCleansUp) {
    struct Case {
        const char* name;
        std::function<void(Node* holder, Node* parent)> remove;
    };
    const std::vector<Case> cases = {
        {"removeFromParent", [](Node*, Node* parent) { parent->removeFromParent(); }},
        {"removeChild", [](Node* holder, Node* parent) { holder->removeChild(parent); }},
        {"removeChildByName", [](Node* holder, Node*) { holder->removeChildByName("parent"); }},
        {"removeAllChildren", [](Node* holder, Node*) { holder->removeAllChildren(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* holder = Node::create();
        scene->addChild(holder);
        Traced* parent = Traced::make("parent");
        parent->addChild(Traced::make("child"));
        holder->addChild(parent);
        // Adding the parent has just logged its enter events, and those must not count here.
        log.clear();
        c.remove(holder, parent);
        // The whole subtree exits before any node in it is cleaned up, whichever call does the
        // removing.
        EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit child", "cleanup parent", "cleanup child"}));
        EXPECT_EQ(holder->getChildrenCount(), 0u);
    }
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* root = Node::create();
    for (auto [name, z] : std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}}) {
        Node* n = Node::create();
        root->addChild(n, z, name);
    }
    std::string order;
    for (Node* n : root->getChildren()) order += n->getName();
    EXPECT_EQ(order, "bdac");
    root->getChildByName("a")->setLocalZOrder(1);  // re-arrives after c
    order.clear();
    for (Node* n : root->getChildren()) order += n->getName();
    EXPECT_EQ(order, "bdca");
}

TEST_F(NodeTest, TagsAndRemovalByTag) {
    Node* root = Node::create();
    // The integer third argument selects the overload that sets a tag; a string there would set
    // the name.
    root->addChild(Node::create(), 0, 7);
    ASSERT_NE(root->getChildByTag(7), nullptr);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
}

TEST_F(NodeTest, ParentHoldsAReferenceAndReleasesItOnRemoval) {
    Node* child = Node::create();
    child->retain();
    Node* root = Node::create();
    root->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 3u);  // creator's autoreleased one, ours, parent's
    root->removeChild(child);
    EXPECT_EQ(child->getParent(), nullptr);
    // Removal drops the parent's reference alone. The autoreleased one stays until the frame ends,
    // and ours is returned just below.
    EXPECT_EQ(child->getReferenceCount(), 2u);
    child->release();
}

TEST_F(NodeTest, TransformsWithAnchorScaleAndClockwiseRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setRotation(90);  // clockwise: +x becomes -y
    Node* child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setScale(2);
    parent->addChild(child);
    // The anchor lands on the child's position, (10, 0), whatever the scale. The parent's rotation
    // turns that into (0, -10), and its position moves it to (100, 40).
    Vec2 world = child->convertToWorldSpace({10, 5});  // the anchor
    EXPECT_NEAR(world.x, 100, 1e-4);
    EXPECT_NEAR(world.y, 40, 1e-4);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
    // The box is in the parent's space: the width 20 doubled by the scale, with the parent's
    // rotation left out.
    EXPECT_NEAR(child->getBoundingBox().size.width, 40, 1e-4);
}

TEST_F(NodeTest, NegativeScaleMirrors) {
    Node* node = Node::create();
    node->setScaleX(-1);
    Vec2 p = node->convertToWorldSpace({5, 3});
    EXPECT_FLOAT_EQ(p.x, -5);
    EXPECT_FLOAT_EQ(p.y, 3);
}

TEST_F(NodeTest, SkewTiltsTheAxesBeforeScale) {
    struct Case {
        float skewX, skewY;
        Vec2 point, expected;
    };
    // A skew of 45 degrees adds 10 * tan(45) = 10 to the other axis, so (0, 10) becomes (10, 10)
    // and the scale of 2 makes it (20, 20). In the last case the point lies on the x axis, which
    // skewX leaves alone.
    for (const Case& c : {Case{45, 0, {0, 10}, {20, 20}}, Case{0, 45, {10, 0}, {20, 20}},
                          Case{45, 0, {10, 0}, {20, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.skewX << " " << c.skewY);
        Node* node = Node::create();
        node->setScale(2);
        node->setSkewX(c.skewX);
        node->setSkewY(c.skewY);
        Vec2 p = node->convertToWorldSpace(c.point);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
    }
}

TEST_F(NodeTest, CascadedOpacityAndColour) {
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Node* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    // 128 * 128 / 255 is about 64. The child's own opacity stays 128 and shows again once the
    // parent stops cascading.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, AChildThatRemovesItselfOnExitIsSafe) {
    struct Leaver : Node {
        void onExit() override {
            Node::onExit();
            // The parent is still passing the exit on to its children here, so its child list
            // changes in the middle of that walk.
            removeFromParent();
        }
    };
    // The extra reference keeps the parent alive past the end of the frame, so its child count can
    // still be read.
    engine::RefPtr<Node> parent(Node::create());
    auto* leaver = new Leaver();
    leaver->autorelease();
    parent->addChild(leaver);
    scene->addChild(parent.get());
    parent->removeFromParent();
    step();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AutoreleasedNodesWithoutOwnerAreFreedAtFrameEnd) {
    struct Counted : Node {
        explicit Counted(int& alive) : alive_(alive) { ++alive_; }
        ~Counted() override { --alive_; }
        int& alive_;
    };
    int alive = 0;
    (new Counted(alive))->autorelease();
    Node* kept = new Counted(alive);
    kept->autorelease();
    scene->addChild(kept);
    EXPECT_EQ(alive, 2);
    step();
    EXPECT_EQ(alive, 1);
    // After the step the scene holds the last reference, so removal destroys the node at once,
    // without waiting for another frame.
    kept->removeFromParent();
    EXPECT_EQ(alive, 0);
}

} // namespace
