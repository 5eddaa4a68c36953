/*
 * Prepares the drawing surface and the view, then runs a scene holding the entry scene node. Going
 * to the background stops the director's animation and returning starts it again.
 */
#include "core/AppDelegate.h"

#include "core/ArmatureSlot.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "frontend/shell/EntryScene.h"

namespace {

constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;
constexpr float kDefaultFrameWidth = 854;
constexpr float kDefaultFrameHeight = 480;

} // namespace

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::Application::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    // A view that is already set is kept; the default frame size applies only when one has to be
    // made here.
    if (!director->getOpenGLView()) {
        director->setOpenGLView(
            engine::GLView::createWithRect("QV_BRAWN", {0, 0, kDefaultFrameWidth, kDefaultFrameHeight}));
    }
    director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                       engine::ResolutionPolicy::FixedHeight);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // Must precede the entry scene: the creator affects only slots built after it is set.
    ArmatureSlot::install();

    auto* scene = engine::Scene::create();
    // If the entry node cannot be made, the empty scene still runs and launching reports success.
    if (auto* entry = EntryScene::create()) scene->addChild(entry);
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
