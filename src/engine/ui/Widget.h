#pragma once

#include <functional>

#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine::ui {

// Base of the touchable controls. A widget takes a touch that begins inside
// its content box while it and every ancestor are visible and every ancestor
// widget is enabled; its listener has scene-graph priority and exists only
// while the widget is running. Touch steps are also handed to the nearest
// ancestor widget, so a scroll view can follow a drag that began on a button.
class Widget : public Node {
public:
    // The integer values are part of the interface: 0 began, 1 moved, 2 ended, 3 cancelled.
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    // Local: an image file through the texture cache. Plist: a sprite frame name.
    enum class TextureResType { Local, Plist, LOCAL = Local, PLIST = Plist };

    using ClickCallback = std::function<void(Ref*)>;
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;

    static Widget* create();
    bool init() override;

    // Disabling also dims the widget (see setBright).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A widget that is not bright shows its disabled look but still works.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    bool isHighlighted() const { return highlighted_; }

    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // Whether `worldPoint` lies in the content box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Enabled, touch-enabled and shown, with every ancestor shown and every
    // ancestor widget enabled.
    bool isTouchable() const;
    // Ends the current press as cancelled, whatever the finger does next.
    void cancelPress();

    void onEnter() override;
    void onExit() override;

protected:
    // The look to show; called whenever enabled, bright or highlighted changes.
    virtual void updateLook() {}
    // Called after a press ends with the finger still inside.
    virtual void onReleasedInside() {}
    // A descendant widget's touch step, before the descendant acts on it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Whether touches outside this widget are kept from its descendants.
    virtual bool clipsDescendantTouches() const { return false; }
    // The nearest ancestor that is a widget, or null.
    Widget* parentWidget() const;

    // The widget's own listener; began returns whether the touch is taken.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

private:
    void propagate(TouchEventType type, Touch* touch);
    void emit(TouchEventType type);
    void setHighlighted(bool highlighted);
    bool insideClippingAncestors(const Vec2& worldPoint) const;
    void attachListener();
    void detachListener();

    bool enabled_ = true;
    bool bright_ = true;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    // The finger pressing the widget, so ancestors can be told if it leaves mid-press.
    RefPtr<Touch> pressTouch_;
    ClickCallback clickCallback_;
    TouchCallback touchCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

} // namespace engine::ui
