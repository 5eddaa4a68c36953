#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// A listener is attached either to a node (scene-graph priority: the topmost
// node in draw order hears first) or to a fixed priority (negative before the
// scene graph, positive after).
class EventListener : public Ref {
public:
    Event::Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Event::Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Event::Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    EventListenerTouchOneByOne() : EventListener(Event::Type::Touch) {}

    // Returns whether the listener takes the touch; only a taken touch is
    // reported as moved, ended or cancelled.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::set<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    EventListenerKeyboard() : EventListener(Event::Type::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);
    EventListenerCustom() : EventListener(Event::Type::Custom) {}

    const std::string& getEventName() const { return eventName_; }

private:
    friend class EventDispatcher;
    std::string eventName_;
    std::function<void(EventCustom*)> callback_;
};

} // namespace engine
