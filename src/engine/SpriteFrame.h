#pragma once

#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"

namespace engine {

// A named region of a texture. `rect` is in texture pixels with its origin at
// the top-left of the image, as atlas files give it, and holds the frame's
// upright size; a rotated frame is stored turned 90 degrees clockwise, so it
// covers rect.size with width and height swapped. `offset` moves the trimmed
// region's centre from the centre of `originalSize`, the untrimmed size.
class SpriteFrame : public Ref {
public:
    SpriteFrame() = default;

    // Autoreleased. A null texture is replaced by an empty one so a frame
    // always has something to draw from.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    bool init(Texture2D* texture, const Rect& rect);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // Autoreleased copy sharing the texture.
    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
