#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class Touch;

// Routes touches, keys and custom events to listeners. Listeners may be added
// or removed from inside a callback; removed ones are not called again.
class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0, which is the scene graph's place.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> fn);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchTouch(EventTouch::EventCode code, Touch* touch);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    std::size_t listenerCount() const;

private:
    void add(EventListener* listener);
    // Listeners of one type, in the order they hear events.
    std::vector<RefPtr<EventListener>> orderedListeners(Event::Type type) const;
    static bool canHear(const EventListener& listener);
    static bool isForTarget(const EventListener& listener, const Node* node, bool recursive);
    void collectRemoved();

    std::vector<RefPtr<EventListener>> listeners_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace engine
