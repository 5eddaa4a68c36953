#include "engine/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(MenuCallback callback) { return createAutoreleased<MenuItem>(std::move(callback)); }

bool MenuItem::init() { return init(nullptr); }

bool MenuItem::init(MenuCallback callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last reference to the item or replace the
    // callback it is running.
    RefPtr<MenuItem> keep(this);
    MenuCallback callback = callback_;
    callback(this);
}

} // namespace engine
