#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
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
        engine::Log::resetSink();
        engine::Log::forgetWarnedKeys();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->mainLoop(kFrame);
    }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

} // namespace testsupport
