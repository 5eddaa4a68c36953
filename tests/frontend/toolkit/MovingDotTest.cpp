/*
 * Checks the dotted path that MovingDot lays between two places and the march that runs along it.
 * The path is three interleaved sets of points, A, B and C, which start 6, 8 and 10 units from the
 * beginning and then step by 6. Points and dots are built when the node enters the scene, and
 * animate then changes which sets are visible. Tests therefore add the node first, then read its
 * points and dots or run the clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ToolkitImages.h"
#include "WidgetImages.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/MovingDot.h"

namespace {

using engine::Vec2;

class MovingDotTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        addPicture("ui/main/dot.png", 4, 4);
    }

    MovingDot* show(Vec2 from, Vec2 to) {
        MovingDot* dots = MovingDot::Create(from, to);
        scene->addChild(dots);
        return dots;
    }

    static std::vector<Vec2> dotPlaces(const MovingDot& dots, int set) {
        std::vector<Vec2> places;
        for (const auto& dot : dots.dots(set)) places.push_back(dot->getPosition());
        return places;
    }

    // Which sets show their dots, A B C.
    static std::string shownSets(const MovingDot& dots) {
        std::string shown;
        // Judges a set by its first dot, so each set needs at least one; callers use a path of 60
        // units, long enough for that.
        for (int set = 0; set < MovingDot::kSets; ++set)
            if (dots.dots(set).front()->isVisible()) shown += static_cast<char>('A' + set);
        return shown;
    }
};

TEST_F(MovingDotTest, EachSetStepsSixUnitsUntilFiveFromTheEndAndDotsAllButItsEnds) {
    struct Case {
        const char* what;
        Vec2 from, to;
        std::vector<std::vector<Vec2>> points;
    };
    // A set stops at its first point within 5 units of the end. Going right to 30, A passes 24,
    // which is 6 away, and ends on 30, while B ends on 26. Going down to 5, C stops at 10, exactly
    // 5 away, after a single point.
    const std::vector<Case> cases = {
        {"right",
         {0, 0},
         {30, 0},
         {{{6, 0}, {12, 0}, {18, 0}, {24, 0}, {30, 0}},
          {{8, 0}, {14, 0}, {20, 0}, {26, 0}},
          {{10, 0}, {16, 0}, {22, 0}, {28, 0}}}},
        {"left",
         {30, 10},
         {0, 10},
         {{{24, 10}, {18, 10}, {12, 10}, {6, 10}, {0, 10}},
          {{22, 10}, {16, 10}, {10, 10}, {4, 10}},
          {{20, 10}, {14, 10}, {8, 10}, {2, 10}}}},
        {"up",
         {5, 0},
         {5, 30},
         {{{5, 6}, {5, 12}, {5, 18}, {5, 24}, {5, 30}},
          {{5, 8}, {5, 14}, {5, 20}, {5, 26}},
          {{5, 10}, {5, 16}, {5, 22}, {5, 28}}}},
        {"down", {0, 20}, {0, 5}, {{{0, 14}, {0, 8}}, {{0, 12}, {0, 6}}, {{0, 10}}}},
    };
    for (const Case& c : cases) {
        MovingDot* dots = show(c.from, c.to);
        for (int set = 0; set < MovingDot::kSets; ++set) {
            const auto& expected = c.points[static_cast<std::size_t>(set)];
            EXPECT_EQ(dots->points(set), expected) << c.what << " set " << set;
            // The first and last points of a set carry no dot, so a set of one or two points has
            // none.
            const std::vector<Vec2> inner =
                expected.size() > 2 ? std::vector<Vec2>(expected.begin() + 1, expected.end() - 1) : std::vector<Vec2>{};
            EXPECT_EQ(dotPlaces(*dots, set), inner) << c.what << " set " << set;
        }
        // The dots are the node's only children, so the three sets must add up to the child count.
        EXPECT_EQ(dots->getChildrenCount(), dots->dots(0).size() + dots->dots(1).size() + dots->dots(2).size())
            << c.what;
        for (int set = 0; set < MovingDot::kSets; ++set)
            for (const auto& dot : dots->dots(set))
                EXPECT_TRUE(testsupport::ToolkitImages::shows(*dot, "ui/main/dot.png")) << c.what;
    }
}

TEST_F(MovingDotTest, ADiagonalPathKeepsItsPitchAndEndsNearItsEnd) {
    const Vec2 to(40, 180);
    // The way is 60 across and 80 up, so 100 long. Set C, starting at 10, reaches 94 with its
    // fifteenth point, hence the lower bound of 15.
    MovingDot* dots = show({100, 100}, to);
    for (int set = 0; set < MovingDot::kSets; ++set) {
        const std::vector<Vec2>& path = dots->points(set);
        ASSERT_GE(path.size(), 15u) << set;
        for (std::size_t i = 1; i < path.size(); ++i)
            EXPECT_NEAR((path[i] - path[i - 1]).length(), 6, 1e-3) << set << " " << i;
        // Nearness is checked on each axis separately, not as a straight distance.
        EXPECT_LE(std::fabs(path.back().x - to.x), 5) << set;
        EXPECT_LE(std::fabs(path.back().y - to.y), 5) << set;
        EXPECT_EQ(dots->dots(set).size(), path.size() - 2) << set;
    }
    EXPECT_NEAR((dots->points(1)[0] - dots->points(0)[0]).length(), 2, 1e-3);
    EXPECT_NEAR((dots->points(2)[0] - dots->points(0)[0]).length(), 4, 1e-3);
}

// With the end at 4, the first point of A at 6 is already 2 past it, so a set can be complete
// after one point and has no inner point to draw.
TEST_F(MovingDotTest, AnEndWithinSixUnitsGivesOneOrTwoPointsAndNoDots) {
    for (const Vec2 to : {Vec2(4, 0), Vec2(0, -3), Vec2(5.5f, 0)}) {
        MovingDot* dots = show({0, 0}, to);
        for (int set = 0; set < MovingDot::kSets; ++set) {
            EXPECT_GE(dots->points(set).size(), 1u) << to.x << "," << to.y << " set " << set;
            EXPECT_LE(dots->points(set).size(), 2u) << to.x << "," << to.y << " set " << set;
        }
        EXPECT_EQ(dots->getChildrenCount(), 0u) << to.x << "," << to.y;
    }
}

TEST_F(MovingDotTest, APathToItsOwnStartFinishesAtOnce) {
    MovingDot* dots = show({50, 60}, {50, 60});
    for (int set = 0; set < MovingDot::kSets; ++set) EXPECT_TRUE(dots->points(set).empty()) << set;
    EXPECT_EQ(dots->getChildrenCount(), 0u);
    // Runs the clock on to show that a path without points or dots gets through further frames.
    stepSeconds(0.5f);
}

TEST_F(MovingDotTest, NothingIsBuiltBeforeItEnters) {
    MovingDot* dots = MovingDot::Create({0, 0}, {30, 0});
    EXPECT_TRUE(dots->points(0).empty());
    EXPECT_EQ(dots->getChildrenCount(), 0u);
    scene->addChild(dots);
    EXPECT_EQ(dots->points(0).size(), 5u);
}

TEST_F(MovingDotTest, EveryTenthOfASecondTheShownSetsCycleAllThenACThenAB) {
    MovingDot* dots = show({0, 0}, {60, 0});
    EXPECT_EQ(shownSets(*dots), "ABC");
    // The sets start out all visible at phase 1, so the first tick shows ABC again and the change
    // to AC comes with the second.
    EXPECT_EQ(dots->getPhase(), 1);
    EXPECT_TRUE(dots->isScheduled(&MovingDot::animate));
    const std::vector<std::string> cycle = {"ABC", "AC", "AB", "ABC", "AC", "AB"};
    for (const std::string& expected : cycle) {
        dots->animate(MovingDot::kInterval);
        EXPECT_EQ(shownSets(*dots), expected);
    }
    // Six ticks are two full turns of three, which bring the phase back to 1.
    EXPECT_EQ(dots->getPhase(), 1);
}

TEST_F(MovingDotTest, TheMarchRunsOnTheSceneClock) {
    MovingDot* dots = show({0, 0}, {60, 0});
    // A quarter second holds two ticks of a tenth, ABC and then AC, and ends midway before the
    // third.
    stepSeconds(0.25f);
    EXPECT_EQ(shownSets(*dots), "AC");
    EXPECT_EQ(dots->getPhase(), 0);
}

} // namespace
