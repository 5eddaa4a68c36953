/*
 * Renders small scenes through a recording renderer and checks where clip regions are pushed and
 * popped around the drawing. Each test builds a clipping node, adds a child that yields one
 * polygon, runs a frame with step() and reads the renderer's calls and clips. Clip rectangles are
 * compared in world space, after the node's position and scale have been applied. The last tests
 * look at the stencil itself: its bounds, the cases where it is not used, and its running state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/ClippingNode.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/DrawNode.h"
#include "engine/Layer.h"

namespace {

using engine::ClippingNode;
using engine::ClippingRectangleNode;
using engine::Color4B;
using engine::DrawNode;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::Vec2;
using testsupport::RecordingRenderer;

class ClippingTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The base SetUp has to run first because the recorder is installed on the fixture's
        // director.
        renderer = &RecordingRenderer::install(*director);
    }

    // A child that draws one polygon.
    static Node* content() { return LayerColor::create(Color4B::WHITE, 10, 10); }

    RecordingRenderer* renderer = nullptr;
};

TEST_F(ClippingTest, RectangleNodeClipsItsChildrenToTheRegionInWorldSpace) {
    auto* clip = ClippingRectangleNode::create(Rect(0, 0, 100, 40));
    clip->setPosition(50, 60);
    clip->setScale(2);
    clip->addChild(content());
    scene->addChild(clip);
    scene->addChild(content());
    step();
    // The second polygon comes from the sibling and follows the pop, so the clip does not leak out
    // of its own subtree.
    EXPECT_EQ(renderer->calls, (std::vector<std::string>{"push", "polygon", "pop", "polygon"}));
    ASSERT_EQ(renderer->clips.size(), 1u);
    // Scale applies before position: the origin stays at (50, 60), and 100 x 40 doubles to 200 x
    // 80.
    EXPECT_EQ(renderer->clips[0], Rect(50, 60, 200, 80));
}

TEST_F(ClippingTest, DisabledOrHiddenRectangleNodeDoesNotClip) {
    auto* clip = ClippingRectangleNode::create(Rect(0, 0, 100, 40));
    clip->addChild(content());
    scene->addChild(clip);
    clip->setClippingEnabled(false);
    step();
    EXPECT_EQ(renderer->calls, std::vector<std::string>{"polygon"});
    clip->setVisible(false);
    step();
    // The polygon from the previous step is gone, so the recorder's list covers just the latest
    // frame.
    EXPECT_TRUE(renderer->calls.empty());
}

TEST_F(ClippingTest, ClippingNodeClipsToTheBoxAroundTheStencilDrawing) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect({10, 10}, {60, 40}, engine::Color4F{});
    stencil->setPosition(5, 0);
    auto* clip = ClippingNode::create(stencil);
    clip->setPosition(100, 100);
    clip->addChild(content());
    scene->addChild(clip);
    step();
    // The stencil itself is not drawn.
    EXPECT_EQ(renderer->calls, (std::vector<std::string>{"push", "polygon", "pop"}));
    ASSERT_EQ(renderer->clips.size(), 1u);
    // The rectangle's corner (10, 10) moves by the stencil's (5, 0) and the clip node's (100, 100)
    // to (115, 110). Its size is 60-10 by 40-10, which is 50 x 30.
    EXPECT_EQ(renderer->clips[0], Rect(115, 110, 50, 30));
    EXPECT_EQ(clip->getStencilWorldBounds(), Rect(115, 110, 50, 30));
}

TEST_F(ClippingTest, StencilBoxIncludesItsChildren) {
    Node* stencil = Node::create();
    stencil->setContentSize({20, 20});
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(30, 0);
    stencil->addChild(child);
    auto* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    // No frame has run, so the bounds are worked out on request. The parent covers x 0..20 and the
    // child x 30..40, and their union is 40 wide and 20 high, gap included.
    EXPECT_EQ(clip->getStencilWorldBounds(), Rect(0, 0, 40, 20));
}

TEST_F(ClippingTest, InvertedOrStencilFreeNodesDrawUnclipped) {
    auto* inverted = ClippingNode::create(DrawNode::create());
    inverted->setInverted(true);
    inverted->addChild(content());
    auto* bare = ClippingNode::create();
    bare->addChild(content());
    scene->addChild(inverted);
    scene->addChild(bare);
    step();
    // Neither node pushes a clip, yet both still draw their children.
    EXPECT_EQ(renderer->calls, (std::vector<std::string>{"polygon", "polygon"}));
}

TEST_F(ClippingTest, StencilRunsWithTheClippingNode) {
    Node* stencil = Node::create();
    auto* clip = ClippingNode::create(stencil);
    // Having an owner is not enough to start the stencil; it starts when the clipping node enters
    // the running scene.
    EXPECT_FALSE(stencil->isRunning());
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());

    Node* next = Node::create();
    // Swapping stencils on a running node must stop the old one and start the new one at once,
    // without waiting for a frame.
    clip->setStencil(next);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(clip->getStencil(), next);

    clip->removeFromParent();
    EXPECT_FALSE(next->isRunning());
}

} // namespace
