/*
 * Checks how drawing calls turn into stored primitives, and how those later reach the renderer. A
 * draw node keeps a list of polygons and segments; the tests inspect that list directly for
 * counts, points, colours and bounds. The last test puts the node in a scene and runs a frame,
 * comparing what a recording renderer receives, including order and fading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "WarningRecorder.h"
#include "engine/DrawNode.h"

namespace {

using engine::Color4F;
using engine::DrawNode;
using engine::Rect;
using engine::Vec2;
using testsupport::RecordingRenderer;

using DrawNodeTest = testsupport::EngineFixture;

// Fully opaque, so after fading the alpha equals the node's opacity fraction.
constexpr Color4F kRed{1, 0, 0, 1};

TEST_F(DrawNodeTest, EachCallAddsItsPrimitives) {
    struct Case {
        std::string name;
        std::function<void(DrawNode&)> draw;
        std::size_t primitives;
        DrawNode::Primitive::Kind kind;
    };
    const Vec2 triangle[] = {{0, 0}, {10, 0}, {5, 8}};
    using Kind = DrawNode::Primitive::Kind;
    // Each row draws on a new node. An open path over three points has two edges and closing it
    // adds a third. Asking for the radius line adds a second primitive to the circle, and only the
    // first one's kind is compared.
    const std::vector<Case> cases = {
        {"line", [](DrawNode& n) { n.drawLine({0, 0}, {10, 10}, kRed); }, 1, Kind::Segment},
        {"segment", [](DrawNode& n) { n.drawSegment({0, 0}, {10, 10}, 3, kRed); }, 1, Kind::Segment},
        {"polygon", [&](DrawNode& n) { n.drawPolygon(triangle, 3, kRed, 1, kRed); }, 1, Kind::Polygon},
        {"solid rect", [](DrawNode& n) { n.drawSolidRect({0, 0}, {10, 5}, kRed); }, 1, Kind::Polygon},
        {"rect", [](DrawNode& n) { n.drawRect({0, 0}, {10, 5}, kRed); }, 1, Kind::Polygon},
        {"circle", [](DrawNode& n) { n.drawCircle({0, 0}, 5, 0, 12, false, kRed); }, 1, Kind::Polygon},
        {"circle with radius line", [](DrawNode& n) { n.drawCircle({0, 0}, 5, 0, 12, true, kRed); }, 2,
         Kind::Polygon},
        {"solid circle", [](DrawNode& n) { n.drawSolidCircle({0, 0}, 5, 0, 12, kRed); }, 1, Kind::Polygon},
        {"dot", [](DrawNode& n) { n.drawDot({3, 3}, 2, kRed); }, 1, Kind::Segment},
        {"closed poly", [&](DrawNode& n) { n.drawPoly(triangle, 3, true, kRed); }, 3, Kind::Segment},
        {"open poly", [&](DrawNode& n) { n.drawPoly(triangle, 3, false, kRed); }, 2, Kind::Segment},
    };
    for (const Case& c : cases) {
        DrawNode* node = DrawNode::create();
        c.draw(*node);
        // Stops here on a mismatch, because front() on an empty list is undefined.
        ASSERT_EQ(node->getPrimitiveCount(), c.primitives) << c.name;
        EXPECT_EQ(node->getPrimitives().front().kind, c.kind) << c.name;
    }
}

TEST_F(DrawNodeTest, ShapesKeepTheirGeometry) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({1, 2}, {11, 7}, kRed);
    node->drawCircle({0, 0}, 5, 0, 2, false, kRed);
    node->drawDot({3, 3}, 2, kRed);
    const auto& primitives = node->getPrimitives();
    // Two opposite corners expand to four points, starting at (1, 2) and going along x first.
    EXPECT_EQ(primitives[0].points, (std::vector<Vec2>{{1, 2}, {11, 2}, {11, 7}, {1, 7}}));
    EXPECT_EQ(primitives[0].color, kRed);
    EXPECT_EQ(primitives[0].borderWidth, 0);
    // Too few segments are raised to a triangle.
    EXPECT_EQ(primitives[1].points.size(), 3u);
    // With a start angle of 0, the first point lies on the x axis at the radius, (5, 0).
    EXPECT_NEAR(primitives[1].points[0].x, 5, 1e-5);
    // An unfilled circle is a polygon with a transparent fill, its colour carried by the border.
    EXPECT_EQ(primitives[1].color.a, 0);
    EXPECT_EQ(primitives[1].borderColor, kRed);
    // A dot is a segment whose ends coincide, with its size kept as the radius.
    EXPECT_EQ(primitives[2].points, (std::vector<Vec2>{{3, 3}, {3, 3}}));
    EXPECT_EQ(primitives[2].radius, 2);
}

TEST_F(DrawNodeTest, DegeneratePolygonsAreIgnoredWithAWarning) {
    testsupport::WarningRecorder log;
    DrawNode* node = DrawNode::create();
    const Vec2 two[] = {{0, 0}, {1, 1}};
    node->drawPolygon(two, 2, kRed, 0, kRed);
    node->drawPolygon(nullptr, 5, kRed, 0, kRed);
    node->drawPoly(two, 1, true, kRed);
    EXPECT_EQ(node->getPrimitiveCount(), 0u);
    // Three calls are ignored but only two warnings appear: one of the refusals is silent.
    EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(DrawNodeTest, ClearAndBounds) {
    DrawNode* node = DrawNode::create();
    EXPECT_EQ(node->getPrimitiveBounds(), Rect());
    node->drawSolidRect({10, 10}, {20, 30}, kRed);
    node->drawSegment({0, 0}, {5, 0}, 2, kRed);
    // The segment's radius widens its box to (-2, -2)..(7, 2). Joined with the rectangle (10,
    // 10)..(20, 30), that gives (-2, -2)..(20, 30), or 22 x 32.
    EXPECT_EQ(node->getPrimitiveBounds(), Rect(-2, -2, 22, 32));
    node->clear();
    EXPECT_EQ(node->getPrimitiveCount(), 0u);
}

TEST_F(DrawNodeTest, DrawHandsPrimitivesToTheRendererInOrderFadedByOpacity) {
    RecordingRenderer& renderer = RecordingRenderer::install(*director);
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({0, 0}, {10, 10}, kRed);
    node->drawSegment({0, 0}, {5, 5}, 1.5f, kRed);
    // 51 of 255 is 0.2. It is set after the shapes were added, so the fade has to be applied at
    // draw time and not stored in the primitives.
    node->setOpacity(51);
    scene->addChild(node);
    step();
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"polygon", "segment"}));
    ASSERT_EQ(renderer.polygons.size(), 1u);
    EXPECT_NEAR(renderer.polygons[0].fill.a, 0.2f, 1e-5);
    ASSERT_EQ(renderer.segments.size(), 1u);
    EXPECT_EQ(renderer.segments[0].radius, 1.5f);
    EXPECT_EQ(renderer.segments[0].to, Vec2(5, 5));
}

} // namespace
