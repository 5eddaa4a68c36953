#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

// A nine-slice image: the cap insets cut the image into a 3x3 grid whose
// corners keep their size, whose edges stretch along their side and whose
// centre stretches both ways to fill the content (preferred) size. When the
// content is smaller than two caps, the caps shrink in proportion. Trimming
// of atlas frames is not undone: the frame's rect is the image. A missing
// image gives a valid empty node (the caches report the missing name).
class Scale9Sprite : public Node {
public:
    // One cell of the grid: where it comes from in the image (pixels, origin
    // at the image's top left) and where it lands in node space.
    struct Slice {
        Rect texture;
        Rect quad;
    };
    // Cells are stored row by row from the bottom left.
    using Slices = std::array<Slice, 9>;

    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& filename);
    // `rect` in texture pixels (zero for the whole texture); zero insets cut
    // the image in thirds.
    static Scale9Sprite* create(const std::string& filename, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& filename);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

    bool init() override;

    // Keeps a preferred size that was set; otherwise takes the new image's size.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The centre cell in image pixels, origin at the top left; zero cuts the
    // image in thirds. Clamped to the image.
    void setCapInsets(const Rect& capInsets);
    Rect getCapInsets() const;
    void setInsetLeft(float inset);
    void setInsetRight(float inset);
    void setInsetTop(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const { return left_; }
    float getInsetRight() const { return right_; }
    float getInsetTop() const { return top_; }
    float getInsetBottom() const { return bottom_; }
    Size getOriginalSize() const { return frame_->getRect().size; }

    const Slices& getSliceRects() const { return slices_; }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    void layout();
    void setInsets(float left, float top, float right, float bottom);

    RefPtr<SpriteFrame> frame_;
    float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    bool preferredSizeSet_ = false;
    Slices slices_{};
};

} // namespace engine
