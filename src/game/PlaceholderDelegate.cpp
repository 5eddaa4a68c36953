/*
 * Opens a view if the director has none, sets the design resolution and frame interval, and runs
 * an empty scene; entering the background stops the animation and coming back starts it.
 */
#include "game/PlaceholderDelegate.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"

bool PlaceholderDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    // A view that is already there is kept.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::createWithRect("game", {0, 0, 854, 480}));
    director->getOpenGLView()->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::FixedHeight);
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(engine::Scene::create());
    return true;
}

void PlaceholderDelegate::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void PlaceholderDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
