#pragma once

#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Owns the frame loop: one `mainLoop(dt)` per display frame.
class Director {
public:
    using SceneChangeListener = std::function<void(Scene* previous, Scene* next)>;

    static Director* getInstance();

    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);
    // Design size after the resolution policy (the view's frame when there is no view policy).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool hasPendingScene() const { return static_cast<bool>(nextScene_); }
    void setSceneChangeListener(SceneChangeListener listener) { sceneChangeListener_ = std::move(listener); }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // One frame: switch to a pending scene, drain the main-thread queue, run
    // timers then actions, draw, and drain the autorelease pool.
    void mainLoop(float dt);
    void mainLoop() { mainLoop(static_cast<float>(animationInterval_)); }
    // Thread-safe; runs at the start of the next frame.
    void performInMainThread(std::function<void()> fn);

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer& getRenderer() const { return *renderer_; }

    unsigned getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }
    float getDeltaTime() const { return deltaTime_; }

    // Ends the running scene, drops every timer, action and listener and puts
    // the settings and the renderer back to their defaults; used between
    // tests and when the host shuts down.
    void reset();

private:
    Director();
    ~Director();
    void switchToNextScene();

    RefPtr<GLView> view_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    SceneChangeListener sceneChangeListener_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool displayStats_ = false;
    unsigned totalFrames_ = 0;
    double totalTime_ = 0;
    float deltaTime_ = 0;
};

} // namespace engine
