/*
 * Keeps the registered listeners and delivers each event to a sorted snapshot of them. A dispatch
 * raises dispatching_, asks orderedListeners for the snapshot, checks canHear again before each
 * call, and finally lowers the counter and calls collectRemoved. Removal works in two steps:
 * registered_ is cleared at once, which silences the listener, and the entry leaves listeners_
 * when no dispatch is running. The snapshot holds RefPtrs, so callbacks may change the list
 * without disturbing the loop that called them.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {
namespace {

// Draw order of every node of the running scene: negative z children, the
// node itself, then the other children.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->getChildren();
    auto it = children.begin();
    // Relies on the children being sorted by ascending z, because the scan stops at the first
    // child that is not negative. With leaf children at z -1, 0 and 2, they get numbers 0, 2 and
    // 3, and the node itself gets 1.
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it) numberInDrawOrder(*it, order, next);
    order[node] = next++;
    for (; it != children.end(); ++it) numberInDrawOrder(*it, order, next);
}

bool isBelow(const Node* node, const Node* ancestor) {
    // The walk starts at the node itself, so a node counts as being below itself.
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

} // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener added to a node that is not running starts out paused and hears nothing until
    // resumeEventListenersForTarget clears the flag.
    listener->paused_ = !node->isRunning();
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    if (priority == 0) {
        Log::warning("fixed-priority listener given priority 0; using 1");
        priority = 1;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> fn) {
    auto* listener = EventListenerCustom::create(name, std::move(fn));
    // Priority 1 places the listener after those attached to nodes. The returned pointer can be
    // passed to removeEventListener later.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    listener->registered_ = false;
    listener->node_ = nullptr;
    collectRemoved();
}

bool EventDispatcher::isForTarget(const EventListener& listener, const Node* node, bool recursive) {
    const Node* target = listener.node_;
    // Listeners already marked as removed are skipped, and so are fixed-priority ones, which have
    // no node and therefore never match a target.
    return listener.registered_ && target && (target == node || (recursive && isBelow(target, node)));
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    for (auto& listener : listeners_) {
        if (!isForTarget(*listener, node, recursive)) continue;
        listener->registered_ = false;
        // The node may be going away while a dispatch still holds the listener.
        listener->node_ = nullptr;
    }
    collectRemoved();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (auto& listener : listeners_)
        if (listener->type_ == Event::Type::Custom &&
            static_cast<EventListenerCustom&>(*listener).eventName_ == name)
            listener->registered_ = false;
    collectRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& listener : listeners_) listener->registered_ = false;
    collectRemoved();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (auto& listener : listeners_)
        if (isForTarget(*listener, node, recursive)) listener->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto& listener : listeners_)
        if (isForTarget(*listener, node, recursive)) listener->paused_ = false;
}

void EventDispatcher::collectRemoved() {
    // With a dispatch nested in another, the counter goes 1, 2, 1, 0, and marked entries are
    // erased once it is back at 0. A removal made inside a callback therefore takes effect through
    // registered_ first.
    if (dispatching_ > 0) return;
    // Release outside the erase: freeing a listener may free what it captured.
    std::vector<RefPtr<EventListener>> removed;
    for (auto& listener : listeners_)
        if (!listener->registered_) removed.push_back(listener);
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return !l->registered_; });
}

bool EventDispatcher::canHear(const EventListener& listener) {
    return listener.registered_ && listener.enabled_ && !listener.paused_;
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(Event::Type type) const {
    bool anyOnNodes = std::any_of(listeners_.begin(), listeners_.end(), [type](const RefPtr<EventListener>& l) {
        return l->type_ == type && l->node_ && canHear(*l);
    });
    std::unordered_map<const Node*, int> drawOrder;
    int next = 0;
    // Numbering the tree is only needed to order listeners attached to nodes.
    if (Scene* scene = Director::getInstance()->getRunningScene(); scene && anyOnNodes)
        numberInDrawOrder(scene, drawOrder, next);

    std::vector<RefPtr<EventListener>> before, graph, after;
    for (const auto& listener : listeners_) {
        if (listener->type_ != type || !canHear(*listener)) continue;
        if (listener->node_) {
            // A node outside the running scene has no draw number, so its listener is left out.
            // This check also guarantees that the at() lookups in the sort below find their keys.
            if (drawOrder.count(listener->node_)) graph.push_back(listener);
        } else {
            (listener->fixedPriority_ < 0 ? before : after).push_back(listener);
        }
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // A stable sort keeps listeners of equal priority in the order they were registered.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Topmost first; of two listeners on one node, the later one first.
    std::reverse(graph.begin(), graph.end());
    // If A and B sit on a node numbered 5 and C on one numbered 9, registered as A, B, C, the
    // reversal gives C, B, A. The stable sort then leaves C first and B ahead of A.
    std::stable_sort(graph.begin(), graph.end(), [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return drawOrder.at(a->node_) > drawOrder.at(b->node_);
    });
    // The final order is negative priorities, then nodes, then positive priorities.
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    if (!enabled_ || !touch) return;
    // A callback may drop the last other reference to the touch, which is still needed for the
    // remaining listeners.
    RefPtr<Touch> keep(touch);
    EventTouch event(code, touch);
    ++dispatching_;
    for (auto& base : orderedListeners(Event::Type::Touch)) {
        // The snapshot may be out of date: an earlier callback in this loop can have removed,
        // disabled or paused this listener.
        if (!canHear(*base)) continue;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*base);
        event.setCurrentTarget(listener.node_);
        if (code == EventTouch::EventCode::Began) {
            // A listener that refuses the touch skips the swallow test below, so it cannot block
            // the listeners after it.
            if (!listener.onTouchBegan || !listener.onTouchBegan(touch, &event)) continue;
            listener.claimed_.insert(touch->getId());
        } else {
            // Later phases go by the touch id recorded at Began, so a listener added in the middle
            // of a touch does not receive the rest of it.
            if (!listener.claimed_.count(touch->getId())) continue;
            bool finished = code != EventTouch::EventCode::Moved;
            // The claim is dropped before the handler runs, so it is released even when no handler
            // is set, and a dispatch started from the handler no longer finds it.
            if (finished) listener.claimed_.erase(touch->getId());
            const auto& handler = code == EventTouch::EventCode::Moved   ? listener.onTouchMoved
                                  : code == EventTouch::EventCode::Ended ? listener.onTouchEnded
                                                                         : listener.onTouchCancelled;
            if (handler) handler(touch, &event);
        }
        // Reached by listeners that own the touch. A swallowing listener ends the loop at Began,
        // so those behind it never claim the touch and get none of its later phases either.
        if (listener.swallow_ || event.isStopped()) break;
    }
    --dispatching_;
    collectRemoved();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    EventKeyboard event(key, pressed);
    ++dispatching_;
    for (auto& base : orderedListeners(Event::Type::Keyboard)) {
        if (!canHear(*base)) continue;
        auto& listener = static_cast<EventListenerKeyboard&>(*base);
        event.setCurrentTarget(listener.getSceneGraphNode());
        const auto& handler = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    collectRemoved();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // Custom events do not consult enabled_; switching the dispatcher off silences touches and
    // keys.
    EventCustom event(name, userData);
    ++dispatching_;
    for (auto& base : orderedListeners(Event::Type::Custom)) {
        auto& listener = static_cast<EventListenerCustom&>(*base);
        // The snapshot contains custom listeners of every name, so the name is matched here.
        if (!canHear(listener) || listener.eventName_ != name || !listener.callback_) continue;
        event.setCurrentTarget(listener.getSceneGraphNode());
        listener.callback_(&event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    collectRemoved();
}

std::size_t EventDispatcher::listenerCount() const {
    // Listeners removed during a dispatch can still be in the list, so the size of the list would
    // count too many.
    return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                  [](const RefPtr<EventListener>& l) { return l->registered_; }));
}

} // namespace engine
