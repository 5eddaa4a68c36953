/*
 * Checks how the application starts up, pauses and resumes, and how it fits its layout to the
 * screen. Launching keeps a view that is already there or creates a default one, fixes the design
 * height at 480 units and starts the entry scene. The fixture supplies the director, and step
 * advances its frames.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/AppDelegate.h"
#include "core/VisibleRect.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "frontend/shell/EntryScene.h"

namespace {

class AppDelegateTest : public testsupport::EngineFixture {
protected:
    AppDelegate app;
};

TEST_F(AppDelegateTest, AsksForAnRgbaSurfaceWithDepthAndStencil) {
    app.initGLContextAttrs();
    const auto& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(AppDelegateTest, LaunchWithoutAViewCreatesTheDefaultOneAndRunsTheEntryScene) {
    // Removes the fixture's view and sets an interval and a stats display that launching has to
    // change, so the checks below cannot pass on leftover values.
    director->setOpenGLView(nullptr);
    director->setAnimationInterval(0.5);
    director->setDisplayStats(true);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    engine::GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "QV_BRAWN");
    EXPECT_EQ(view->getFrameSize(), engine::Size(854, 480));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_EQ(director->getWinSize(), engine::Size(854, 480));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());

    // The running scene is read only after a frame has been stepped. The EntryScene is the only
    // child of that scene, not the scene itself.
    step();
    engine::Scene* first = director->getRunningScene();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<EntryScene*>(first->getChildren().front()), nullptr);
}

// Only the height is fixed, and the width follows the screen's shape: 480 * 1280 / 720 = 853.3.
TEST_F(AppDelegateTest, KeepsAnExistingViewAndFixesTheHeight) {
    director->getOpenGLView()->setFrameSize(1280, 720);
    app.applicationDidFinishLaunching();
    EXPECT_FLOAT_EQ(director->getWinSize().height, 480);
    EXPECT_NEAR(director->getWinSize().width, 853.3, 0.1);
}

TEST_F(AppDelegateTest, FourByThreeScreenShowsAboutSixHundredFortyUnits) {
    // The same rule on a narrower screen gives 480 * 1024 / 768 = 640.
    director->getOpenGLView()->setFrameSize(1024, 768);
    app.applicationDidFinishLaunching();
    EXPECT_FLOAT_EQ(director->getWinSize().height, 480);
    EXPECT_NEAR(director->getWinSize().width, 640, 0.1);
}

TEST_F(AppDelegateTest, BackgroundAndForegroundTwiceLeaveTheLoopRunning) {
    app.applicationDidFinishLaunching();
    for (int i = 0; i < 2; ++i) {
        app.applicationDidEnterBackground();
        EXPECT_FALSE(director->isAnimating());
        app.applicationWillEnterForeground();
        EXPECT_TRUE(director->isAnimating());
    }
    unsigned before = director->getTotalFrames();
    step(3);
    EXPECT_EQ(director->getTotalFrames(), before + 3);
}

// Compares with whatever the first call returned, not with a fixed size, since a later change of
// the frame no longer reaches the stored answer.
TEST_F(AppDelegateTest, VisibleRectCachesTheFirstAnswer) {
    app.applicationDidFinishLaunching();
    engine::Size first = VisibleRect::getWinSize();
    director->getOpenGLView()->setFrameSize(1024, 768);
    EXPECT_EQ(VisibleRect::getWinSize(), first);
}

} // namespace
