#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A view of `getContentSize()` onto a larger inner container that the finger
// drags. The inner container's lower-left corner sits at its position in the
// view's space; it is never smaller than the view, so at rest x lies in
// [viewWidth - innerWidth, 0] and y in [viewHeight - innerHeight, 0].
//
// Percentages: vertical 0 shows the top of the content and 100 the bottom;
// horizontal 0 shows the left edge and 100 the right edge.
//
// Children added to the scroll view go into the inner container, and the
// child look-ups and removals below act on the container's children.
// Timed scrolls advance on the scheduler, one step per frame.
class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // With bounce, a drag may pull the content past its edges; it eases back
    // when the finger lifts.
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    // Drawing is cut to the view, and children outside it are not touchable.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    // There are no scroll bars to show.
    void setScrollBarEnabled(bool) {}

    // The view size. The content keeps its distance from the view's top.
    void setContentSize(const Size& size) override;
    // At least the view size; the content keeps its distance from the view's top.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }
    // Placed as given, even past the edges.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    void scrollToTop(float timeInSec, bool attenuated);
    void scrollToBottom(float timeInSec, bool attenuated);
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScroll_.has_value(); }
    bool isDragging() const { return static_cast<bool>(dragTouch_); }
    // 0 when the content does not scroll on that axis.
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool clipsDescendantTouches() const override { return clippingEnabled_; }

private:
    struct AutoScroll {
        Vec2 from;
        Vec2 to;
        float duration = 0;
        double elapsed = 0;
        bool attenuated = false;
    };

    void beginDrag(Touch* touch);
    void dragTo(Touch* touch);
    void endDrag();
    bool isDragTouch(const Touch* touch) const;
    Vec2 allowedDelta(Vec2 delta) const;
    float moveAxis(float position, float delta, float min) const;
    Vec2 minPosition() const;
    Vec2 clamped(Vec2 position) const;
    bool isOutOfBounds() const;
    void keepTopGap(float topGap);
    float topGap() const;
    float verticalPercentToY(float percent) const;
    float horizontalPercentToX(float percent) const;
    void startAutoScroll(Vec2 target, float timeInSec, bool attenuated);
    void stepAutoScroll(float dt);

    Node* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool clippingEnabled_ = true;
    // Compared by object: a later finger may reuse the id.
    RefPtr<Touch> dragTouch_;
    Vec2 dragStart_;
    Vec2 dragLast_;
    std::optional<AutoScroll> autoScroll_;
};

} // namespace engine::ui
