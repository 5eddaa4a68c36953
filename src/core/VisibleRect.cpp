/*
 * Both getters call lazyInit, which fills the two cached values together once the director has a
 * view; before that they return the initial values, and the next call tries again.
 */
#include "core/VisibleRect.h"

#include "engine/Director.h"
#include "engine/GLView.h"

engine::Rect VisibleRect::visibleRect_;
engine::Size VisibleRect::winSize_;

void VisibleRect::lazyInit() {
    // A nonzero size marks the cache as filled, so later changes of the view are not picked up.
    if (visibleRect_.size.width != 0 || visibleRect_.size.height != 0) return;
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) return;
    visibleRect_ = engine::Rect(view->getVisibleOrigin(), view->getVisibleSize());
    winSize_ = director->getWinSize();
}

engine::Size VisibleRect::getWinSize() {
    lazyInit();
    return winSize_;
}

engine::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return visibleRect_;
}
