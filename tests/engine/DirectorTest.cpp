/*
 * Checks when the director does things: scene changes and work posted from other threads wait for
 * the next frame, and one frame runs its phases in a fixed order. Helper scenes, nodes and
 * ref-counted objects append lines to a shared journal, and the tests compare that sequence after
 * step(). Further tests cover stopping the animation, the fixed-height resolution policy on
 * several screen shapes, and the return of the default renderer after a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Renderer.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace {

using engine::Director;
using engine::Scene;

// Global so that helper objects, including their destructors, can write without knowing the
// fixture. It points at the current test's log and is null between tests.
std::vector<std::string>* journal = nullptr;

struct TracedScene : Scene {
    static TracedScene* make(const std::string& name) {
        auto* s = new TracedScene();
        s->init();
        s->setName(name);
        // Hands the first reference to the autorelease pool, so the scene lasts beyond the next
        // drain only if something, such as the director, retains it.
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        // Shows whether the director had already switched to this scene by the time it was
        // entered.
        bool running = Director::getInstance()->getRunningScene() == this;
        journal->push_back("enter " + getName() + (running ? " (running)" : ""));
    }
    void onExit() override {
        journal->push_back("exit " + getName());
        Scene::onExit();
    }
    ~TracedScene() override {
        // A scene can be freed after TearDown has cleared the pointer, hence the null check.
        if (journal) journal->push_back("freed " + getName());
    }
};

// Notes when the frame draws it.
struct DrawnNode : engine::Node {
    static DrawnNode* make() {
        auto* n = new DrawnNode();
        n->init();
        n->autorelease();
        return n;
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) override { journal->push_back("draw"); }
};

// Notes when the autorelease pool lets it go.
struct Tracer : engine::Ref {
    ~Tracer() override { journal->push_back("freed"); }
};

class DirectorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // The base teardown runs while the journal is still set, so objects released by it can
        // write their lines.
        EngineFixture::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextFrame) {
    director->replaceScene(TracedScene::make("a"));
    step();
    // Drops the lines from entering "a", leaving only those of the swap.
    log.clear();
    director->replaceScene(TracedScene::make("b"));
    EXPECT_EQ(director->getRunningScene()->getName(), "a");
    step();
    // The old scene is exited and freed before the new one is entered, so the two are not both
    // alive on stage.
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "freed a", "enter b (running)"}));
    EXPECT_EQ(director->getRunningScene()->getName(), "b");
}

TEST_F(DirectorTest, MainThreadWorkRunsAtTheNextFrame) {
    int ran = 0;
    // Joining first makes sure the work has been posted, so a count of 0 proves it waits for the
    // frame.
    std::thread([&] { director->performInMainThread([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    step();
    EXPECT_EQ(ran, 1);
}

TEST_F(DirectorTest, AFrameRunsQueueTimersActionsDrawThenDrainsThePool) {
    // The hooks are set up in a different order from the one expected in the log, so the result
    // reflects the frame's own phases. The Tracer is created in the first phase but freed last,
    // because the pool drains at the end of the frame.
    scene->addChild(DrawnNode::make());
    scene->schedule([&](float) { log.push_back("timer"); }, 0, "timer");
    scene->runAction(engine::CallFunc::create([&] { log.push_back("action"); }));
    director->performInMainThread([&] {
        log.push_back("queue");
        (new Tracer())->autorelease();
    });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"queue", "timer", "action", "draw", "freed"}));
}

TEST_F(DirectorTest, WorkPostedFromManyThreadsAtOnceAllRunsOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kPostsEach = 200;
    const std::thread::id mainThread = std::this_thread::get_id();
    // A plain int is enough here: the posted closures run one after another on the main thread,
    // and the poster threads never touch it.
    int ran = 0;
    int offMain = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < kPostsEach; ++i) {
                director->performInMainThread([&] {
                    ++ran;
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                });
            }
        });
    }
    for (auto& poster : posters) poster.join();
    EXPECT_EQ(ran, 0);
    step();
    // 8 threads with 200 posts each must give 1600 runs, with none lost.
    EXPECT_EQ(ran, kThreads * kPostsEach);
    EXPECT_EQ(offMain, 0);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "t");
    director->stopAnimation();
    step(5);
    EXPECT_EQ(ticks, 0);
    director->startAnimation();
    step(5);
    // Five ticks rather than ten: frames skipped while stopped are not made up later.
    EXPECT_EQ(ticks, 5);
}

struct ResolutionCase {
    float frameWidth, frameHeight, designWidth;
};

class FixedHeightTest : public DirectorTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(FixedHeightTest, HeightIsAlways480AndWidthFollowsTheAspect) {
    auto c = GetParam();
    auto* view = director->getOpenGLView();
    view->setFrameSize(c.frameWidth, c.frameHeight);
    // The design width of 800 does not decide the result. Width is 480 times the frame's aspect
    // ratio, so 1280 x 720 gives 480 * 1280 / 720, about 853.3, and 1024 x 768 gives 640.
    view->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::FixedHeight);
    EXPECT_FLOAT_EQ(director->getWinSize().height, 480);
    EXPECT_NEAR(director->getWinSize().width, c.designWidth, 0.5);
    EXPECT_NEAR(director->getVisibleSize().width, c.designWidth, 0.5);
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, 480);
    EXPECT_EQ(director->getVisibleOrigin(), engine::Vec2(0, 0));
    EXPECT_EQ(view->getFrameSize(), engine::Size(c.frameWidth, c.frameHeight));
}

INSTANTIATE_TEST_SUITE_P(Screens, FixedHeightTest,
                         ::testing::Values(ResolutionCase{1280, 720, 853.3f}, ResolutionCase{1024, 768, 640},
                                           ResolutionCase{854, 480, 854}, ResolutionCase{2400, 1080, 1066.7f}));

} // namespace

namespace {

// Adds nothing but a distinct type, which lets dynamic_cast tell it from the default renderer.
struct MarkedRenderer : engine::Renderer {};

TEST_F(DirectorTest, ResetPutsTheDefaultRendererBack) {
    director->setRenderer(std::make_unique<MarkedRenderer>());
    // Without this check the final expectation would also pass if the renderer had never been
    // installed.
    ASSERT_NE(dynamic_cast<MarkedRenderer*>(&director->getRenderer()), nullptr);
    director->reset();
    EXPECT_EQ(dynamic_cast<MarkedRenderer*>(&director->getRenderer()), nullptr);
}

} // namespace
