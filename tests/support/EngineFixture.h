#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/InputInjector.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace testsupport {

// A director with an 854 x 480 view at the game's 800 x 480 fixed-height
// design, a running scene, and a virtual 1/60 s clock.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        director = engine::Director::getInstance();
        director->reset();
        savedSearchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        director->setOpenGLView(engine::GLView::createWithRect("test", {0, 0, 854, 480}));
        director->getOpenGLView()->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::FixedHeight);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        step();
    }

    void TearDown() override {
        engine::InputInjector::shared().reset();
        director->reset();
        engine::SpriteFrameCache::getInstance()->reset();
        engine::TextureCache::getInstance()->reset();
        engine::skeleton::SkeletonFactory::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
        engine::Log::resetSink();
        engine::Log::forgetWarnedKeys();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->mainLoop(kFrame);
    }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

    // The game's asset folder, searched first until the test ends.
    static void useGameAssets() { engine::FileUtils::getInstance()->addSearchPath(GAME_ASSETS_DIR, true); }
#ifdef GAME_GENERATED_ASSETS_DIR
    // The generated battle pack, searched after the folders already set.
    static void useGeneratedAssets() { engine::FileUtils::getInstance()->addSearchPath(GAME_GENERATED_ASSETS_DIR); }
#endif

    // A full-screen node under everything that takes every touch reaching
    // it; answers the count.
    int* addTouchCounter() {
        engine::Node* below = engine::Node::create();
        scene->addChild(below);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow_;
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
        return &touchesBelow_;
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;

private:
    std::vector<std::string> savedSearchPaths_;
    int touchesBelow_ = 0;
};

} // namespace testsupport
