/*
 * Builds gun views by name and star and checks which animation the inner armature plays and where
 * it sits. The name selects both pose and placement, while the star picks an animation suffix.
 * Create does the whole build at once, and changeBody later redresses the same armature, so
 * placement left by an earlier gun can carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/skeleton/Animation.h"
#include "fighters/UnitMC.h"
#include "frontend/toolkit/GunNode.h"

namespace {

using engine::Vec2;

class GunNodeTest : public testsupport::ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        // The generated assets are chosen before UnitMC loads, so that the load draws on them.
        useGeneratedAssets();
        UnitMC::loadAssets();
    }

    GunNode* show(const std::string& name, int star) {
        GunNode* gun = GunNode::Create(name, star);
        scene->addChild(gun);
        return gun;
    }

    static std::string playing(const GunNode& gun) {
        return gun.getArmature()->getAnimation()->getLastAnimationName();
    }
};

TEST_F(GunNodeTest, LargeGunsAreMovedAndScaledAndOthersStayAtTheOrigin) {
    struct Case {
        const char* gun;
        Vec2 position;
        float scale;
    };
    // M202 is the only row that is also scaled, to 0.9. The last three guns have no placement of
    // their own and stay at the origin.
    const std::vector<Case> cases = {
        {"SAW", {-40, 29}, 1},           {"HMG50", {-20, 0}, 1},         {"XMG", {-11, 15}, 1},
        {"Vulcan", {-35, 15}, 1},        {"SMAWG", {44, -23}, 1},        {"Panzer", {40, -5}, 1},
        {"M202", {34, -15}, 0.9f},       {"Tesla", {-33, 20}, 1},        {"Flame Thrower", {-36, 29}, 1},
        {"Flak Cannon", {-36, 29}, 1},   {"Freeze Ray", {-36, 29}, 1},   {"Acid Hound", {-36, 29}, 1},
        {"Katana", {-25, 0}, 1},         {"Stun Baton", {-25, 0}, 1},    {"AK12", {0, 0}, 1},
        {"Desert Eagle", {0, 0}, 1},     {"MK48", {0, 0}, 1},
    };
    for (const Case& c : cases) {
        GunNode* gun = show(c.gun, 0);
        ASSERT_NE(gun->getArmature(), nullptr) << c.gun;
        EXPECT_EQ(gun->getArmature()->getParent(), gun) << c.gun;
        EXPECT_EQ(gun->getArmature()->getPosition(), c.position) << c.gun;
        EXPECT_FLOAT_EQ(gun->getArmature()->getScaleX(), c.scale) << c.gun;
        EXPECT_FLOAT_EQ(gun->getArmature()->getScaleY(), c.scale) << c.gun;
        // The offset belongs to the armature; the node itself must stay at zero so its owner can
        // position it freely.
        EXPECT_EQ(gun->getPosition(), Vec2(0, 0)) << c.gun;
        EXPECT_EQ(playing(*gun), c.gun) << c.gun;
    }
}

TEST_F(GunNodeTest, EachStarPlaysItsSuffix) {
    struct Case {
        int star;
        const char* animation;
    };
    // The suffix is not simply the star: 2 gives _1, 3 and 4 share _2, and 5 gives _4. Stars 0 and
    // 1, and values outside the range such as 6 and -1, play the plain name.
    const std::vector<Case> cases = {{0, "Desert Eagle"},   {1, "Desert Eagle"},   {2, "Desert Eagle_1"},
                                     {3, "Desert Eagle_2"}, {4, "Desert Eagle_2"}, {5, "Desert Eagle_4"},
                                     {6, "Desert Eagle"},   {-1, "Desert Eagle"}};
    for (const Case& c : cases) {
        GunNode* gun = show("Desert Eagle", c.star);
        EXPECT_EQ(gun->animationName(), c.animation) << c.star;
        EXPECT_EQ(playing(*gun), c.animation) << c.star;
        EXPECT_EQ(gun->getName(), "Desert Eagle") << c.star;
        EXPECT_EQ(gun->getStar(), c.star) << c.star;
    }
}

TEST_F(GunNodeTest, ChangeBodyRedressesTheSameArmatureAndAnUnplacedGunKeepsThePlacement) {
    GunNode* gun = show("M202", 5);
    engine::skeleton::Armature* armature = gun->getArmature();
    gun->changeBody("AK12", 3);
    EXPECT_EQ(gun->getArmature(), armature);
    EXPECT_EQ(gun->getChildrenCount(), 1u);
    EXPECT_EQ(playing(*gun), "AK12_2");
    // AK12 brings no placement, so the armature keeps the offset and the 0.9 scale that M202 gave
    // it.
    EXPECT_EQ(armature->getPosition(), Vec2(34, -15));
    EXPECT_FLOAT_EQ(armature->getScale(), 0.9f);

    gun->changeBody("SAW", 2);
    EXPECT_EQ(playing(*gun), "SAW_1");
    EXPECT_EQ(armature->getPosition(), Vec2(-40, 29));
    // SAW does have a placement, and applying it also resets the scale to 1 instead of leaving
    // 0.9.
    EXPECT_FLOAT_EQ(armature->getScale(), 1);
    EXPECT_EQ(gun->getName(), "SAW");
    EXPECT_EQ(gun->getStar(), 2);
}

TEST_F(GunNodeTest, AGunWithoutAPoseLeavesTheArmatureAsItIs) {
    GunNode* unknown = show("No Such Gun", 2);
    EXPECT_EQ(playing(*unknown), "");
    GunNode* gun = show("AK12", 0);
    // The name changes even though no animation matches, so getName() can differ from the gun
    // actually drawn.
    gun->changeBody("No Such Gun", 5);
    EXPECT_EQ(playing(*gun), "AK12");
    EXPECT_EQ(gun->getName(), "No Such Gun");
}

TEST_F(GunNodeTest, TheViewIsCompleteBeforeItEnters) {
    // The node is not added to a scene, so all that is checked below comes from Create alone.
    GunNode* gun = GunNode::Create("Vulcan", 4);
    EXPECT_EQ(gun->getChildrenCount(), 1u);
    EXPECT_EQ(playing(*gun), "Vulcan_2");
    EXPECT_EQ(gun->getArmature()->getPosition(), Vec2(-35, 15));
}

} // namespace
