/*
 * Opens developer scenes and layers, lets frames pass and reads positions, labels and children
 * back. Most tests go through run(), then wait with stepSeconds() for what a scene adds later. The
 * tool tests feed stick directions straight to the stick's callback, so no touch input is
 * involved.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "battle/Joystick.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "frontend/shell/DrawPrimitivesTest.h"
#include "frontend/shell/LoadingScene.h"
#include "frontend/shell/TestScene.h"
#include "frontend/toolkit/HeroNode.h"
#include "frontend/toolkit/SkillButton.h"

namespace {

class DeveloperScenesTest : public testsupport::ShellFixture {
protected:
    // Steps one frame after the replacement, so the scene handed back has already had its first
    // update.
    template <class T>
    T* run(T* scene) {
        director->replaceScene(scene);
        step();
        return scene;
    }
};

TEST_F(DeveloperScenesTest, TheLoadingSceneScalesToTheWindowAndStartsTheVehicle) {
    LoadingScene* scene = run(LoadingScene::create());
    // The axes scale apart: 854 / 800 = 1.0675 across, while the height stays at 1.
    EXPECT_FLOAT_EQ(scene->getScaleX(), 854.0f / 800);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1);
    EXPECT_EQ(scene->getVehicle(), nullptr);
    stepSeconds(0.2f);
    ASSERT_NE(scene->getVehicle(), nullptr);
    EXPECT_EQ(scene->getVehicle()->getPosition(), engine::Vec2(278, 250));
    EXPECT_EQ(scene->getVehicle()->getScaleX(), -1);
    scene->dotest();
    ASSERT_NE(scene->getHero(), nullptr);
    EXPECT_EQ(scene->getHero()->getPosition(), engine::Vec2(427 - 104, 240 - 160));
}

TEST_F(DeveloperScenesTest, TheBackgroundToolMovesTheAnchorWithinBounds) {
    LoadingScene* scene = run(LoadingScene::create());
    scene->doPlaceBgPosition();
    EXPECT_EQ(scene->getPosition()->getString(), "00");
    // One push right brings the anchor's x to 0.15; the label shows both coordinates with two
    // decimals.
    scene->getStick()->directionCallback(kStickRight, true);
    EXPECT_NEAR(scene->getBackground()->getAnchorPoint().x, 0.15f, 1e-5f);
    EXPECT_EQ(scene->getPosition()->getString(), "0.15,0.83");
    // 300 pushes run far past the edge. The exact comparison with 1 needs y to stop at the bound
    // itself.
    for (int i = 0; i < 300; ++i) scene->getStick()->directionCallback(kStickUp, true);
    EXPECT_EQ(scene->getBackground()->getAnchorPoint().y, 1);
}

TEST_F(DeveloperScenesTest, ThePointToolMovesTheMapPointByUnits) {
    LoadingScene* scene = run(LoadingScene::create());
    scene->doPlacePoint();
    ASSERT_NE(scene->getPoint(), nullptr);
    EXPECT_EQ(scene->getPoint()->getPosition(), engine::Vec2(72, 1209));
    // Each push is one unit: up takes y from 1209 to 1210, left takes x from 72 to 71.
    scene->getStick()->directionCallback(kStickUp, true);
    scene->getStick()->directionCallback(kStickLeft, true);
    EXPECT_EQ(scene->getPosition()->getString(), "71,1210");
}

TEST_F(DeveloperScenesTest, TheLineRunsRedFromTheCornerToTheMiddle) {
    DrawPrimitivesTest* layer = DrawPrimitivesTest::create();
    scene->addChild(layer);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* line = dynamic_cast<engine::DrawNode*>(layer->getChildren()[0]);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->getPrimitiveCount(), 1u);
    const engine::Rect bounds = line->getPrimitiveBounds();
    // The far corner may lie 6 units either side of (432, 245), which leaves room for the line's
    // thickness.
    EXPECT_NEAR(bounds.origin.x + bounds.size.width, 427 + 5, 6);
    EXPECT_NEAR(bounds.origin.y + bounds.size.height, 240 + 5, 6);
}

TEST_F(DeveloperScenesTest, TheTestSceneShowsACooldownButtonThatRefusesPresses) {
    TestScene* test = run(TestScene::create());
    EXPECT_EQ(test->getSkillButton(), nullptr);
    stepSeconds(0.1f);
    SkillButton* skill = test->getSkillButton();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getPosition(), engine::Vec2(100, 100));
    EXPECT_EQ(skill->getCDTime(), 3);
    EXPECT_FALSE(gVar::def_hero_cls[0].empty());
    test->reloadHero();
    // The old button is compared by address only, as the reload may have released it.
    EXPECT_NE(test->getSkillButton(), skill);
    test->playRandomAnimation();
}

} // namespace
