#pragma once

#include <optional>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"

namespace engine {

class Touch;

// Full-screen layer that routes one touch at a time to its menu items. It
// sits at (0, 0) with the win size, so items are placed in layer space.
// While running it listens with its own scene-graph priority and swallows the
// touches it takes: a touch is taken when it begins on an enabled item that
// is visible through all its ancestors. The item under the finger is
// selected as it moves, and activated when the touch ends on it.
class Menu : public Layer {
public:
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    // Null items are skipped, so a trailing nullptr is harmless.
    template <class... Items>
    static Menu* create(MenuItem* item, Items... more) {
        return createWithArray({item, static_cast<MenuItem*>(more)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item being pressed, if any.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Lines the children up through the layer's origin, in child order.
    void alignItemsVertically(float padding = kDefaultPadding);
    void alignItemsHorizontally(float padding = kDefaultPadding);

    void onEnter() override;
    void onExit() override;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    // The topmost enabled item under the touch whose whole ancestry is visible.
    MenuItem* itemForTouch(const Touch* touch) const;
    void select(MenuItem* item);

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selectedItem_;
    std::optional<int> trackedTouch_;
    bool enabled_ = true;
};

} // namespace engine
