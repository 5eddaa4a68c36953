/*
 * Creates the three concrete listener kinds through createAutoreleased; the custom kind takes a
 * name and a callback, which its init stores.
 */
#include "engine/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    eventName_ = eventName;
    // An empty callback is accepted here; dispatchCustomEvent skips a listener that has none.
    callback_ = std::move(callback);
    return true;
}

} // namespace engine
