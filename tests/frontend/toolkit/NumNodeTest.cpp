/*
 * Checks that NumNode turns an int into a row of picture sprites. Each test makes a node, adds it
 * to the fixture's scene, which is what triggers the drawing, and then compares the node's
 * children with the expected pictures and x positions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/NumNode.h"

namespace {

class NumNodeTest : public testsupport::ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        useGeneratedAssets();
    }

    // The pictures shown, left to right, with their x.
    static std::vector<std::pair<std::string, float>> pictures(const NumNode& number) {
        static const std::vector<std::string> names = {"-", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        std::vector<std::pair<std::string, float>> shown;
        for (engine::Node* child : number.getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            // A child that is no sprite, or shows none of the eleven pictures, stays "?", so it
            // fails the comparison instead of being skipped.
            std::string name = "?";
            for (const std::string& candidate : names)
                if (sprite && testsupport::ToolkitImages::shows(*sprite, number.folder() + "/" + candidate + ".png"))
                    name = candidate;
            shown.emplace_back(name, child->getPositionX());
        }
        return shown;
    }
};

TEST_F(NumNodeTest, DigitsAndSignsAreDrawnTwelveUnitsApartWhenTheNodeEnters) {
    struct Case {
        int value;
        std::vector<std::pair<std::string, float>> shown;
    };
    // The sign takes a place of its own: -40 puts "-" at 0, "4" at 12 and "0" at 24, while 305
    // starts its digits at 0.
    const std::vector<Case> cases = {
        {0, {{"0", 0}}},
        {305, {{"3", 0}, {"0", 12}, {"5", 24}}},
        {-5, {{"-", 0}, {"5", 12}}},
        {-40, {{"-", 0}, {"4", 12}, {"0", 24}}},
        {NumNode::signOnly, {{"-", 0}}},
    };
    for (const Case& c : cases) {
        NumNode* number = NumNode::Create(3, c.value, engine::Color3B{10, 20, 30});
        EXPECT_EQ(number->getChildrenCount(), 0u) << c.value;
        scene->addChild(number);
        EXPECT_EQ(pictures(*number), c.shown) << c.value;
        for (engine::Node* child : number->getChildren()) {
            EXPECT_EQ(child->getColor(), (engine::Color3B{10, 20, 30})) << c.value;
            EXPECT_EQ(child->getAnchorPoint(), engine::Vec2(0, 0)) << c.value;
        }
    }
}

TEST_F(NumNodeTest, SetNumRedrawsAtOnceAndTheLowestIntKeepsItsDigits) {
    NumNode* number = NumNode::Create(3, 12, engine::Color3B::WHITE);
    scene->addChild(number);
    number->setNum(7);
    EXPECT_EQ(pictures(*number), (std::vector<std::pair<std::string, float>>{{"7", 0}}));
    // The lowest int, -2147483648, needs the sign and ten digits, hence 11 children. Its positive
    // value does not fit in an int, so plain negation would overflow.
    number->setNum(std::numeric_limits<int>::min());
    EXPECT_EQ(number->getChildrenCount(), 11u);
    EXPECT_EQ(number->folder(), "ui/public/num/num3");
}

} // namespace
