/*
 * Shows part of a larger inner node and scrolls by moving that node. A touch reaches the drag code
 * either through the view's own listener or, when it began on a child widget, through
 * interceptTouchEvent; both paths lead to beginDrag, dragTo and endDrag, and dragTouch_ holds the
 * one finger followed. Timed scrolls, jumps and the bounce back share startAutoScroll, and
 * starting a drag stops them. The inner node is made in init, which must succeed before the other
 * methods are used.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Touch.h"

namespace engine::ui {
namespace {

const std::string kAutoScrollKey = "ScrollView.autoScroll";
// Past an edge, the content follows the finger at this fraction of its speed.
constexpr float kBounceResistance = 0.5f;
constexpr float kBounceBackSeconds = 0.3f;
// A drag longer than this takes the touch from the child it began on.
constexpr float kChildCancelDistance = 10.0f;
// Timed scrolls finish on the frame that reaches their duration, despite float drift.
constexpr float kFinishEpsilon = 1e-4f;

} // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setTouchEnabled(true);
    inner_ = Node::create();
    // The qualified call is needed because this class's own addChild would put the container
    // inside itself.
    Node::addChild(inner_, 0);
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    // Read before either size changes, since the gap depends on both heights.
    float gap = topGap();
    Widget::setContentSize(size);
    const Size& inner = inner_->getContentSize();
    // The container grows with the view but does not shrink with it: 300 high in a view going from
    // 100 to 400 becomes 400, and stays 400 if the view returns to 100.
    inner_->setContentSize({std::max(inner.width, size.width), std::max(inner.height, size.height)});
    keepTopGap(gap);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    float gap = topGap();
    const Size& view = getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    keepTopGap(gap);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { inner_->setPosition(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated) {
    // The current x is passed along, but startAutoScroll clamps both axes, so content resting past
    // a side edge is brought back as well.
    startAutoScroll({inner_->getPositionX(), verticalPercentToY(percent)}, timeInSec, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated) {
    startAutoScroll({horizontalPercentToX(percent), inner_->getPositionY()}, timeInSec, attenuated);
}

void ScrollView::scrollToTop(float timeInSec, bool attenuated) { scrollToPercentVertical(0, timeInSec, attenuated); }

void ScrollView::scrollToBottom(float timeInSec, bool attenuated) {
    scrollToPercentVertical(100, timeInSec, attenuated);
}

void ScrollView::scrollToLeft(float timeInSec, bool attenuated) {
    scrollToPercentHorizontal(0, timeInSec, attenuated);
}

void ScrollView::scrollToRight(float timeInSec, bool attenuated) {
    scrollToPercentHorizontal(100, timeInSec, attenuated);
}

void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }

void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }

void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }

void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }

void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

// Leaves the content where the last step put it; nothing jumps to the target.
void ScrollView::stopAutoScroll() {
    if (!autoScroll_) return;
    autoScroll_.reset();
    unschedule(kAutoScrollKey);
}

// Inverse of verticalPercentToY. With a view 100 high and content 300 high the minimum is -200, so
// y = -200 gives 0 and y = -50 gives 75. Content pulled past an edge gives values below 0 or above
// 100.
float ScrollView::getScrolledPercentVertical() const {
    float min = minPosition().y;
    return min == 0 ? 0 : (1 - inner_->getPositionY() / min) * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float min = minPosition().x;
    return min == 0 ? 0 : inner_->getPositionX() / min * 100;
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }

void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container itself stays for the scroll view's whole life.
    if (!child || child == inner_) return;
    if (child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else
        Widget::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::removeChildByTag(int tag, bool cleanup) { inner_->removeChildByTag(tag, cleanup); }

void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
    inner_->removeChildByName(name, cleanup);
}

const std::vector<Node*>& ScrollView::getChildren() const { return inner_->getChildren(); }

std::size_t ScrollView::getChildrenCount() const { return inner_->getChildrenCount(); }

Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

void ScrollView::onExit() {
    // Dropped without endDrag, so that leaving does not start a bounce back.
    dragTouch_.reset();
    Widget::onExit();
}

void ScrollView::cleanup() {
    // onExit leaves a timed scroll in place, so it is ended here.
    stopAutoScroll();
    Widget::cleanup();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!clippingEnabled_ || !isVisible()) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    // The view's own transform is applied only to place the clip rectangle in world space; the
    // base visit still takes the parent's transform.
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    const Size& size = getContentSize();
    renderer.pushClipRect(toWorld.apply(Rect(0, 0, size.width, size.height)));
    Widget::visit(renderer, parentToWorld);
    renderer.popClipRect();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // Already followed through the child it began on.
    if (isDragTouch(touch)) return false;
    if (!Widget::onTouchBegan(touch)) return false;
    beginDrag(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    if (isDragTouch(touch)) dragTo(touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
    Widget::onTouchEnded(touch);
    if (isDragTouch(touch)) endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    Widget::onTouchCancelled(touch);
    if (isDragTouch(touch)) endDrag();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (isTouchable()) {
        switch (type) {
        case TouchEventType::BEGAN:
            beginDrag(touch);
            break;
        case TouchEventType::MOVED:
            if (!isDragTouch(touch)) break;
            dragTo(touch);
            // Measures the net distance from the start along the scrolling axes. In a vertical
            // view, 30 sideways and 4 up keeps the child's press, while 11 up cancels it. The
            // child goes on forwarding its moves, so the drag continues.
            if (allowedDelta(dragLast_ - dragStart_).length() > kChildCancelDistance) sender->cancelPress();
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (isDragTouch(touch)) endDrag();
            break;
        }
    }
    // Passed up even when this view used the touch, so that an enclosing scroll view can follow it
    // too.
    Widget::interceptTouchEvent(type, sender, touch);
}

void ScrollView::beginDrag(Touch* touch) {
    stopAutoScroll();
    // A second finger takes over the drag; later moves of the first one then fail isDragTouch.
    dragTouch_ = touch;
    // Points are kept in the view's space and not the container's, which moves under the finger
    // during the drag.
    dragStart_ = dragLast_ = convertToNodeSpace(touch->getLocation());
}

void ScrollView::dragTo(Touch* touch) {
    Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 delta = allowedDelta(point - dragLast_);
    dragLast_ = point;
    Vec2 position = inner_->getPosition();
    Vec2 min = minPosition();
    inner_->setPosition(moveAxis(position.x, delta.x, min.x), moveAxis(position.y, delta.y, min.y));
}

void ScrollView::endDrag() {
    dragTouch_.reset();
    // The touch is released first, so the view no longer counts as dragging while the content
    // eases back.
    if (bounceEnabled_ && isOutOfBounds()) startAutoScroll(clamped(inner_->getPosition()), kBounceBackSeconds, true);
}

bool ScrollView::isDragTouch(const Touch* touch) const { return dragTouch_.get() == touch; }

Vec2 ScrollView::allowedDelta(Vec2 delta) const {
    switch (direction_) {
    case Direction::NONE: return {};
    case Direction::VERTICAL: return {0, delta.y};
    case Direction::HORIZONTAL: return {delta.x, 0};
    case Direction::BOTH: return delta;
    }
    return {};
}

// With a minimum of -200 and bounce on, moving from -10 by 20 would reach 10, so the whole step is
// halved and ends at 0; another 20 ends at 10. With bounce off the result stops at the edge.
float ScrollView::moveAxis(float position, float delta, float min) const {
    // A locked axis has a zero delta and must keep its position, even one outside the range.
    if (delta == 0) return position;
    float next = position + delta;
    if (!bounceEnabled_) return std::clamp(next, min, 0.0f);
    if (next > 0 || next < min) return position + delta * kBounceResistance;
    return next;
}

// Both sizing methods keep the container at least as large as the view, so neither value is
// positive. The std::clamp calls rely on this, as their lower bound must not exceed 0.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return {view.width - inner.width, view.height - inner.height};
}

Vec2 ScrollView::clamped(Vec2 position) const {
    Vec2 min = minPosition();
    return {std::clamp(position.x, min.x, 0.0f), std::clamp(position.y, min.y, 0.0f)};
}

bool ScrollView::isOutOfBounds() const { return clamped(inner_->getPosition()) != inner_->getPosition(); }

// Zero when the top of the content is at the view's top, negative when it is scrolled above it:
// content 300 high at y = 0 in a view 100 high gives -200.
float ScrollView::topGap() const {
    return getContentSize().height - (inner_->getPositionY() + inner_->getContentSize().height);
}

// Clamping matters when the content shrinks. A gap of -200 with a view of 100 and content cut to
// 150 asks for y = 150, outside [-50, 0], so the content stops at 0, its bottom edge.
void ScrollView::keepTopGap(float gap) {
    float y = getContentSize().height - inner_->getContentSize().height - gap;
    inner_->setPosition(clamped({inner_->getPositionX(), y}));
}

// The scale is reversed because the lowest y shows the top: with a minimum of -200, 25 percent
// gives -150.
float ScrollView::verticalPercentToY(float percent) const {
    return minPosition().y * (1 - std::clamp(percent, 0.0f, 100.0f) / 100);
}

float ScrollView::horizontalPercentToX(float percent) const {
    return minPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100;
}

void ScrollView::startAutoScroll(Vec2 target, float timeInSec, bool attenuated) {
    // Stopped even for a jump, or the old scroll would move the content away again on its next
    // step.
    stopAutoScroll();
    target = clamped(target);
    if (timeInSec <= 0) {
        inner_->setPosition(target);
        return;
    }
    autoScroll_ = AutoScroll{inner_->getPosition(), target, timeInSec, 0, attenuated};
    // The key lets stopAutoScroll remove this callback. The direction setting is not consulted, so
    // scrolls started from code also move an axis that the finger cannot.
    schedule([this](float dt) { stepAutoScroll(dt); }, 0, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
    if (!autoScroll_) return;
    AutoScroll& scroll = *autoScroll_;
    scroll.elapsed += dt;
    float t = std::min(1.0f, static_cast<float>(scroll.elapsed / scroll.duration));
    if (t > 1 - kFinishEpsilon) t = 1;
    // Attenuated scrolls slow down towards the end (cubic ease-out).
    float eased = scroll.attenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    // Worked out from the start point each time, so rounding does not build up over the frames.
    // Halfway through, an attenuated scroll has covered 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way.
    inner_->setPosition(scroll.from + (scroll.to - scroll.from) * eased);
    // Must stay last, because stopping destroys the object that scroll refers to.
    if (t >= 1) stopAutoScroll();
}

} // namespace engine::ui
