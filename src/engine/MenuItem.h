#pragma once

#include <functional>
#include <utility>

#include "engine/Node.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

// Something a Menu can select and activate. The base shows nothing; the
// subclasses swap images with the state.
class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback = nullptr);
    bool init() override;
    bool init(MenuCallback callback);

    // Runs the callback, with the item as sender, when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }

    // The item's box in its parent's space, which a menu hit-tests.
    Rect rect() const { return getBoundingBox(); }

private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
