#pragma once

#include <map>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace engine {

class Node;

// Feeds touches and keys into the event dispatcher as the device would; used
// by the desktop host's scripts and by tests.
class InputInjector {
public:
    static InputInjector& shared();

    // Screen points: frame pixels, origin top left, y down.
    void touchBegan(int id, Vec2 screenPoint);
    void touchMoved(int id, Vec2 screenPoint);
    void touchEnded(int id, Vec2 screenPoint);
    void touchCancelled(int id, Vec2 screenPoint);
    void tapScreen(Vec2 screenPoint);
    // World points: design coordinates, y up.
    void touchBeganAtWorld(int id, Vec2 worldPoint);
    void touchMovedAtWorld(int id, Vec2 worldPoint);
    void touchEndedAtWorld(int id, Vec2 worldPoint);
    void tapWorld(Vec2 worldPoint);
    // Taps the world centre of a node's content box. False when the node is
    // not on the running scene or not visible.
    bool tapNode(const Node* node);

    void pressKey(KeyCode key);

    // Forgets touches still down (between tests).
    void reset();

private:
    void finish(int id, Vec2 worldPoint, EventTouch::EventCode code);

    std::map<int, RefPtr<Touch>> active_;
};

} // namespace engine
