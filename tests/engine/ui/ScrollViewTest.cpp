/*
 * Drags, flings and jumps a clipped view over larger content and checks where the content
 * container ends up. Scrolling is expressed as the container's position: for the default fixture y
 * runs from -400 with the top shown to 0 with the bottom shown, and percentages map onto that
 * range from top to bottom. Touches act at once, while timed scrolls and the bounce back need
 * frames to be stepped. A second fixture adds a button inside, where the view and the button
 * compete for the same touch.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/InputInjector.h"
#include "engine/ui/Button.h"

namespace {

using engine::InputInjector;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ScrollView;

// A 200 x 200 vertical view at (100, 100) onto 200 x 600 of content, so the
// container rests between y = -400 (top shown) and y = 0 (bottom shown).
class ScrollViewTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        view = ScrollView::create();
        view->setContentSize(Size(200, 200));
        // The resting position comes from the two sizes: 200 - 600 = -400 lines the top of the
        // content up with the top of the view.
        view->setInnerContainerSize(Size(200, 600));
        view->setPosition(100, 100);
        scene->addChild(view);
    }

    // Sends the movement in equal parts, the last exactly at the target, and then lifts there.
    // From y 150 to 250 in 4 steps the moves are at 175, 200, 225 and 250. No frame runs in
    // between.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        input().touchBeganAtWorld(1, from);
        for (int i = 1; i <= steps; ++i) input().touchMovedAtWorld(1, from + (to - from) * (float(i) / steps));
        input().touchEndedAtWorld(1, to);
    }

    float innerY() const { return view->getInnerContainerPosition().y; }

    InputInjector& input() { return InputInjector::shared(); }

    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, StartsShowingTheTopOfTheContent) {
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 600));
    EXPECT_FLOAT_EQ(innerY(), -400);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, InnerContainerIsNeverSmallerThanTheView) {
    view->setInnerContainerSize(Size(50, 50));
    // Each side is raised to at least the view's own, so 50 x 50 becomes 200 x 200, which leaves
    // nothing to scroll and puts the container at (0, 0).
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 200));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    Node* child = Node::create();
    view->addChild(child, 3, "row");
    // A child added to the view lands in the container. Lookup, count and removal by name also
    // address the container's children, so the container itself is never counted.
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByName("row"), child);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    view->removeChildByName("row");
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_NE(view->getInnerContainer(), nullptr);
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFinger) {
    drag({200, 150}, {200, 250});
    EXPECT_FLOAT_EQ(innerY(), -300);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, DragFollowsOnlyTheScrollDirection) {
    drag({200, 150}, {260, 200});
    // The finger moves 60 px sideways and 50 px up, but a vertical view uses only the 50: -400 +
    // 50 = -350.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -350));
}

TEST_F(ScrollViewTest, DragStopsAtTheEdgesWithoutBounce) {
    struct Case {
        Vec2 from, to;
        float expectedY;
    };
    // From the top, 180 px gives -220, 890 px is cut off at 0, and dragging down stays at -400.
    // The finger may leave the view, as the touch belongs to it until lifted.
    for (const Case& c : {Case{{200, 110}, {200, 290}, -220}, Case{{200, 110}, {200, 1000}, 0},
                          Case{{200, 290}, {200, -500}, -400}}) {
        view->jumpToTop();
        drag(c.from, c.to, 10);
        EXPECT_FLOAT_EQ(innerY(), c.expectedY);
    }
    drag({200, 110}, {200, 1000});
    // The content already rests at the bottom edge here, so a further 180 px in the same direction
    // must change nothing.
    drag({200, 110}, {200, 290});
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, BounceOvershootsThenEasesBack) {
    view->setBounceEnabled(true);
    input().touchBeganAtWorld(1, {200, 250});
    input().touchMovedAtWorld(1, {200, 150});
    // The 100 px pull goes beyond the top edge. Only the direction of the overshoot is checked,
    // not how much of the pull it follows.
    EXPECT_LT(innerY(), -400);
    input().touchEndedAtWorld(1, {200, 150});
    EXPECT_TRUE(view->isAutoScrolling());
    // Half a second is enough for the way back, which must finish exactly on the edge and not just
    // near it.
    stepSeconds(0.5f);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(innerY(), -400);
}

TEST_F(ScrollViewTest, ScrollToPercentArrivesAfterItsDuration) {
    for (bool attenuated : {false, true}) {
        SCOPED_TRACE(attenuated);
        view->jumpToTop();
        view->scrollToPercentVertical(50, 0.5f, attenuated);
        // 15 frames are half of the 0.5 s duration. Eased or linear, the content must be under way
        // by then and stand exactly at -200, half of the 400 px range, after 30.
        step(15);
        EXPECT_LT(innerY(), -200);
        EXPECT_GT(innerY(), -400);
        EXPECT_TRUE(view->isAutoScrolling());
        step(15);
        EXPECT_FLOAT_EQ(innerY(), -200);
        EXPECT_FALSE(view->isAutoScrolling());
    }
}

TEST_F(ScrollViewTest, LinearScrollIsHalfwayAtHalfTime) {
    view->scrollToBottom(0.5f, false);
    step(15);
    EXPECT_NEAR(innerY(), -200, 0.01);
}

TEST_F(ScrollViewTest, JumpsGoStraightToTheEdge) {
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 100);
    view->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(innerY(), -300);
    view->jumpToTop();
    EXPECT_FLOAT_EQ(innerY(), -400);
    // Percentages beyond 100 are held at the edge: 250 gives 0, the same as the bottom.
    view->jumpToPercentVertical(250);
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, HorizontalPercentsRunLeftToRight) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize(Size(800, 200));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    view->jumpToRight();
    // 800 px of content in a 200 px view leaves 600 px to scroll, and x falls from 0 at the left
    // to -600 at the right. So 50 percent is -300.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -600);
    view->scrollToPercentHorizontal(50, 0.25f, true);
    stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -300);
    view->jumpToLeft();
    drag({250, 150}, {150, 150});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -100);
}

TEST_F(ScrollViewTest, TouchStopsAScrollInProgress) {
    view->scrollToBottom(1, false);
    step(10);
    input().touchBeganAtWorld(1, {200, 200});
    EXPECT_FALSE(view->isAutoScrolling());
    float y = innerY();
    step(10);
    // The touch takes over without moving the content, and the old scroll must not resume while
    // the finger rests.
    EXPECT_FLOAT_EQ(innerY(), y);
    input().touchEndedAtWorld(1, {200, 200});
}

class ScrollViewChildTest : public ScrollViewTest {
protected:
    // A 100 x 40 button at the top of the content, centred in the view.
    void SetUp() override {
        ScrollViewTest::SetUp();
        button = Button::create();
        button->setContentSize(Size(100, 40));
        // Content y 580 less 400 of scroll plus the view's own 100 puts the centre at world (200,
        // 280), where the tests below touch it.
        button->setPosition(100, 580);
        button->addClickEventListener([this](engine::Ref*) { ++clicks; });
        view->addChild(button);
    }

    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewChildTest, ButtonInsideIsTappable) {
    ASSERT_TRUE(input().tapNode(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(innerY(), -400);
}

TEST_F(ScrollViewChildTest, DragStartingOnAButtonScrollsAndCancelsThePress) {
    drag({200, 280}, {200, 330});
    // The button travels 50 px along with the finger, so the finger lifts right over it. Only the
    // cancelled press prevents a click.
    EXPECT_FLOAT_EQ(innerY(), -350);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewChildTest, SmallJitterStillClicks) {
    // A movement of 2 px across and 4 px up is too small to take the press from the button, yet
    // the content still follows it: -400 + 4 = -396.
    drag({200, 280}, {202, 284});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(innerY(), -396);
}

TEST_F(ScrollViewChildTest, ClippedChildrenAreNotTouchable) {
    view->jumpToBottom();
    // The button is now above the view; its centre lies outside the clip.
    input().tapNode(button);
    EXPECT_EQ(clicks, 0);
    // With clipping off the same tap at the same place works, so it was the clip and not the
    // position that blocked it.
    view->setClippingEnabled(false);
    input().tapNode(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewChildTest, ChildLeavingMidDragEndsTheDrag) {
    input().touchBeganAtWorld(1, {200, 280});
    input().touchMovedAtWorld(1, {200, 300});
    ASSERT_TRUE(view->isDragging());
    // The touch began on the button, so removing the button takes away the source of the drag.
    button->removeFromParent();
    EXPECT_FALSE(view->isDragging());
    input().touchEndedAtWorld(1, {200, 300});
    // The same finger id starts a fresh drag.
    drag({200, 150}, {200, 200});
    // The broken drag had moved 20 px to -380, and the new one adds 50.
    EXPECT_FLOAT_EQ(innerY(), -330);
}

} // namespace
