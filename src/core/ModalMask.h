#pragma once

#include <functional>

#include "engine/EventListener.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// What makes a node modal: a touch listener bound to the node that takes
// and swallows every touch reaching it, so nothing under the node reacts,
// and a full-screen backdrop under its panel. The node owns one of these
// and switches it on when it enters the stage and off when it leaves.
class ModalMask {
public:
    enum class Backdrop {
        Clear,   // "ui/public/public_mask_blank.png"
        Dimming, // "ui/public/public_mask.png"
    };

    // Adds the backdrop to owner at the window centre, scaled to cover the
    // screen; answers it.
    static engine::Sprite* addBackdrop(engine::Node* owner, Backdrop backdrop);

    // Asked on each touch that reaches the owner whether to take it.
    using Taker = std::function<bool()>;

    // Registers the listener with owner's scene-graph priority; does nothing
    // while it is already on.
    void swallowTouches(engine::Node* owner);
    // The same, taking and swallowing only the touches `takes` agrees to;
    // the others reach the nodes below.
    void swallowTouches(engine::Node* owner, Taker takes);
    // Unregisters the listener; does nothing while it is off.
    void stopSwallowing();
    bool isSwallowing() const { return static_cast<bool>(listener_); }

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
