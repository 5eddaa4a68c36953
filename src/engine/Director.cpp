/*
 * Runs the frame loop and owns the subsystems it drives. replaceScene only records a request; the
 * switch happens at the start of the next animating frame, so a scene is not torn down during its
 * own update or visit. reset clears scenes, queued work and settings but keeps the view.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/MainThreadQueue.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      renderer_(std::make_unique<Renderer>()) {}

Director::~Director() = default;

void Director::setOpenGLView(GLView* view) { view_ = RefPtr<GLView>(view); }

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    // Null is ignored, and a second request before the switch replaces the first.
    if (scene) nextScene_ = RefPtr<Scene>(scene);
}

void Director::switchToNextScene() {
    RefPtr<Scene> previous = std::move(runningScene_);
    // Emptied before any scene callback runs, so a replaceScene made during exit or enter is kept
    // for the following frame.
    RefPtr<Scene> next = std::move(nextScene_);
    if (previous) {
        previous->onExit();
        previous->cleanup();
    }
    runningScene_ = next;
    // Called while the local reference still holds the previous scene, so the listener gets a live
    // pointer, or null for the first scene.
    if (sceneChangeListener_) sceneChangeListener_(previous.get(), next.get());
    previous.reset();
    // The new scene is already the running scene while it enters.
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (animating_) {
        if (nextScene_) switchToNextScene();
        // Runs after the switch, so posted functions see the new scene, and before this frame's
        // timers and actions.
        MainThreadQueue::shared().drain();
        deltaTime_ = dt;
        scheduler_->update(dt);
        // The scheduler is handed the raw dt, but actions get it already scaled: at a time scale
        // of 0.5, a dt of 0.02 advances them by 0.01.
        actionManager_->update(dt * scheduler_->getTimeScale());
        renderer_->beginFrame(getWinSize());
        if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
        ++totalFrames_;
        totalTime_ += dt;
    }
    // Kept outside the animation check so that autoreleased objects are let go while animation is
    // stopped too.
    AutoreleasePool::shared().drain();
}

void Director::performInMainThread(std::function<void()> fn) { MainThreadQueue::shared().post(std::move(fn)); }

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<Renderer>();
}

void Director::reset() {
    // A pending scene has not entered yet, so it is dropped without onExit.
    nextScene_.reset();
    if (runningScene_) {
        RefPtr<Scene> previous = std::move(runningScene_);
        previous->onExit();
        previous->cleanup();
    }
    // These follow the scene's exit so that work it posts or starts while leaving is removed as
    // well.
    MainThreadQueue::shared().clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::shared().drain();
    sceneChangeListener_ = nullptr;
    renderer_ = std::make_unique<Renderer>();
    animating_ = true;
    displayStats_ = false;
    animationInterval_ = 1.0 / 60;
    totalFrames_ = 0;
    totalTime_ = 0;
    deltaTime_ = 0;
}

} // namespace engine
