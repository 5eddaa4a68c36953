/*
 * Turns touches from a listener into a highlight, touch and click callbacks, and steps reported to
 * ancestor widgets. Ancestors hear of a step before the widget's own callback, which lets a scroll
 * view cancel the press in time. The listener is attached on entering the scene, or on enabling
 * touch while running, and removed in the opposite cases. The touch handlers hold a reference to
 * the widget, since a callback may remove it.
 */
#include "engine/ui/Widget.h"

#include <utility>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine::ui {
namespace {

EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

} // namespace

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Overwrites an earlier setBright, so a different brightness has to be set after this call.
    bright_ = enabled;
    updateLook();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    updateLook();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the flag is stored; onEnter attaches the listener later.
    if (!isRunning()) return;
    if (enabled)
        attachListener();
    else
        detachListener();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

// Hidden plain nodes are covered by the visibility check, but only widgets can be disabled, so the
// loop visits those alone.
bool Widget::isTouchable() const {
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree()) return false;
    for (const Widget* w = parentWidget(); w; w = w->parentWidget())
        if (!w->enabled_) return false;
    return true;
}

void Widget::cancelPress() {
    // Stays set until the next touch begins, so later moves do not highlight the widget again and
    // the release reports CANCELED without a click.
    pressCancelled_ = true;
    setHighlighted(false);
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) attachListener();
}

void Widget::onExit() {
    detachListener();
    Node::onExit();
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = parentWidget()) parent->interceptTouchEvent(type, sender, touch);
}

Widget* Widget::parentWidget() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* widget = dynamic_cast<Widget*>(n)) return widget;
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch) {
    Vec2 location = touch->getLocation();
    if (!isTouchable() || !hitTest(location) || !insideClippingAncestors(location)) return false;
    RefPtr<Widget> keep(this);
    pressTouch_ = touch;
    // Cleared before the ancestors hear of the touch, because they may call cancelPress from then
    // on.
    pressCancelled_ = false;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    emit(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    RefPtr<Widget> keep(this);
    propagate(TouchEventType::MOVED, touch);
    // Comes after propagate, which may just have cancelled the press.
    setHighlighted(!pressCancelled_ && hitTest(touch->getLocation()));
    emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    RefPtr<Widget> keep(this);
    // Released before any callback runs, so that a callback removing the widget does not make
    // detachListener report a cancel as well.
    pressTouch_.reset();
    propagate(TouchEventType::ENDED, touch);
    // Being disabled during the press also turns the release into a cancel.
    bool inside = !pressCancelled_ && enabled_ && hitTest(touch->getLocation());
    setHighlighted(false);
    if (!inside) {
        emit(TouchEventType::CANCELED);
        return;
    }
    emit(TouchEventType::ENDED);
    // Runs after the ENDED callback, on a copy so that the handler may replace itself.
    if (ClickCallback click = clickCallback_) click(this);
    onReleasedInside();
}

void Widget::onTouchCancelled(Touch* touch) {
    RefPtr<Widget> keep(this);
    pressTouch_.reset();
    propagate(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (Widget* parent = parentWidget()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::emit(TouchEventType type) {
    // A copy: the callback may replace itself.
    if (TouchCallback callback = touchCallback_) callback(this, type);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    updateLook();
}

// Checks every clipping ancestor and not just the nearest, since nested scroll views each hide
// part of the content.
bool Widget::insideClippingAncestors(const Vec2& worldPoint) const {
    for (const Widget* w = parentWidget(); w; w = w->parentWidget())
        if (w->clipsDescendantTouches() && !w->hitTest(worldPoint)) return false;
    return true;
}

void Widget::attachListener() {
    // Keeps the widget from ever holding two listeners.
    detachListener();
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    // The handlers capture this without holding a reference, so the listener has to be removed
    // before the widget goes; onExit does that.
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::detachListener() {
    if (!listener_) return;
    dispatcher().removeEventListener(listener_.get());
    // Cleared before the cancel below is sent, so a nested detach returns at once.
    listener_.reset();
    setHighlighted(false);
    // The press will never end here; a scroll view following it must stop.
    if (RefPtr<Touch> touch = std::move(pressTouch_)) propagate(TouchEventType::CANCELED, touch.get());
}

} // namespace engine::ui
