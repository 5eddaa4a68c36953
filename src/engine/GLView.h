#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// The window or device surface: its frame in pixels and how design
// coordinates map onto it. Screen points have their origin at the top left
// with y down; design (world) coordinates have y up.
class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    static GLView* createWithRect(const std::string& name, const Rect& rect);
    bool init(const std::string& name);

    const std::string& getViewName() const { return name_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    Vec2 screenToWorld(const Vec2& screenPoint) const;
    Vec2 worldToScreen(const Vec2& worldPoint) const;

private:
    void updateDesignResolution();

    std::string name_;
    Size frameSize_{854, 480};
    Size requestedDesignSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
};

} // namespace engine
