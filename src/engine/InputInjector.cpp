/*
 * Turns scripted touches, taps and key presses into dispatcher events. Screen-point calls convert
 * to world points and then share the path of the world-point calls. One Touch object per id lives
 * in active_ from began until ended or cancelled, and moves or ends for an id not held there are
 * ignored.
 */
#include "engine/InputInjector.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

// Without a view there is nothing to convert with, so the point passes through unchanged.
Vec2 toWorld(Vec2 screenPoint) {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view ? view->screenToWorld(screenPoint) : screenPoint;
}

bool isOnRunningScene(const Node* node) {
    const Node* root = node;
    while (root->getParent()) root = root->getParent();
    return root == Director::getInstance()->getRunningScene();
}

} // namespace

InputInjector& InputInjector::shared() {
    static InputInjector injector;
    return injector;
}

void InputInjector::touchBegan(int id, Vec2 screenPoint) { touchBeganAtWorld(id, toWorld(screenPoint)); }
void InputInjector::touchMoved(int id, Vec2 screenPoint) { touchMovedAtWorld(id, toWorld(screenPoint)); }
void InputInjector::touchEnded(int id, Vec2 screenPoint) { touchEndedAtWorld(id, toWorld(screenPoint)); }
void InputInjector::touchCancelled(int id, Vec2 screenPoint) {
    finish(id, toWorld(screenPoint), EventTouch::EventCode::Cancelled);
}

void InputInjector::tapScreen(Vec2 screenPoint) { tapWorld(toWorld(screenPoint)); }

void InputInjector::touchBeganAtWorld(int id, Vec2 worldPoint) {
    RefPtr<Touch> touch(new Touch(id, worldPoint));
    touch->release();  // the RefPtr holds the only reference
    // Beginning again under a held id replaces the stored touch without dispatching an end for the
    // first.
    active_[id] = touch;
    dispatcher().dispatchTouch(EventTouch::EventCode::Began, touch.get());
}

void InputInjector::touchMovedAtWorld(int id, Vec2 worldPoint) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // This copy keeps the touch alive if a listener ends it or calls reset during the dispatch.
    RefPtr<Touch> touch = it->second;
    touch->moveTo(worldPoint);
    dispatcher().dispatchTouch(EventTouch::EventCode::Moved, touch.get());
}

void InputInjector::touchEndedAtWorld(int id, Vec2 worldPoint) { finish(id, worldPoint, EventTouch::EventCode::Ended); }

void InputInjector::finish(int id, Vec2 worldPoint, EventTouch::EventCode code) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    RefPtr<Touch> touch = it->second;
    // Erased before dispatching, so a listener may begin a new touch under the same id without it
    // being removed afterwards.
    active_.erase(it);
    touch->moveTo(worldPoint);
    dispatcher().dispatchTouch(code, touch.get());
}

void InputInjector::tapWorld(Vec2 worldPoint) {
    constexpr int kTapId = 1000;
    touchBeganAtWorld(kTapId, worldPoint);
    touchEndedAtWorld(kTapId, worldPoint);
}

bool InputInjector::tapNode(const Node* node) {
    if (!node || !node->isRunning() || !node->isVisibleInTree() || !isOnRunningScene(node)) return false;
    const Size& size = node->getContentSize();
    // The centre is taken in the node's own space: a 40 x 20 box gives (20, 10), which is then
    // converted.
    tapWorld(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    return true;
}

void InputInjector::pressKey(KeyCode key) {
    dispatcher().dispatchKey(key, true);
    dispatcher().dispatchKey(key, false);
}

// Sends no events, so listeners are not told that these touches ended.
void InputInjector::reset() { active_.clear(); }

} // namespace engine
