/*
 * Maps design coordinates onto the frame in pixels and back. Both setters store their input and
 * call updateDesignResolution, which derives the effective design size and the two scales; the
 * queries and point conversions just read those results. The requested size is kept apart from the
 * effective one, so a later frame change starts again from what was asked for.
 */
#include "engine/GLView.h"

#include <algorithm>

namespace engine {

GLView* GLView::create(const std::string& name) { return createAutoreleased<GLView>(name); }

GLView* GLView::createWithRect(const std::string& name, const Rect& rect) {
    GLView* view = create(name);
    view->setFrameSize(rect.size.width, rect.size.height);
    return view;
}

bool GLView::init(const std::string& name) {
    name_ = name;
    designSize_ = frameSize_;
    return true;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesignSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Without a usable size on both sides the divisions below would break down, so design units
    // simply equal pixels.
    if (requestedDesignSize_.width <= 0 || requestedDesignSize_.height <= 0 || frameSize_.height <= 0 ||
        frameSize_.width <= 0) {
        designSize_ = frameSize_;
        scaleX_ = scaleY_ = 1;
        return;
    }
    designSize_ = requestedDesignSize_;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::ExactFit:
        break;
    case ResolutionPolicy::NoBorder:
        // The larger ratio fills the frame and crops. For a 480x320 design in a 960x480 frame the
        // ratios are 2 and 1.5; using 2 makes the design 640 pixels high, 160 more than fit.
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::ShowAll:
        // The smaller ratio shows everything. In the same example 1.5 gives a width of 720 pixels,
        // leaving bars of 120 on each side.
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::FixedHeight:
        // The height always fills the screen; the width follows its aspect.
        scaleX_ = scaleY_;
        // With the same numbers the scale is 1.5 and the design width becomes 640, so there is
        // neither bar nor crop.
        designSize_.width = frameSize_.width / scaleX_;
        break;
    case ResolutionPolicy::FixedWidth:
        scaleY_ = scaleX_;
        designSize_.height = frameSize_.height / scaleY_;
        break;
    }
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        // For the cropped example the visible size is 480x240, so the origin is (0, 40).
        return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
    }
    return {};
}

Vec2 GLView::screenToWorld(const Vec2& screenPoint) const {
    // Centre the design area in the frame, as the letterboxing policies do.
    float offsetX = (frameSize_.width - designSize_.width * scaleX_) / 2;
    // Negative when the design overflows the frame. In the cropped example it is -80, and the
    // bottom-left screen point (0, 480) maps to (0, 40), the visible origin.
    float offsetY = (frameSize_.height - designSize_.height * scaleY_) / 2;
    return {(screenPoint.x - offsetX) / scaleX_, (frameSize_.height - screenPoint.y - offsetY) / scaleY_};
}

Vec2 GLView::worldToScreen(const Vec2& worldPoint) const {
    float offsetX = (frameSize_.width - designSize_.width * scaleX_) / 2;
    float offsetY = (frameSize_.height - designSize_.height * scaleY_) / 2;
    // Inverse of screenToWorld: scale and shift first, then flip y.
    return {worldPoint.x * scaleX_ + offsetX, frameSize_.height - (worldPoint.y * scaleY_ + offsetY)};
}

} // namespace engine
