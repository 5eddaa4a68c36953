/*
 * The short init forwards to the long one, which stores the geometry as given and takes its
 * texture through setTexture, so an initialised frame has a texture even when handed null.
 */
#include "engine/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return createAutoreleased<SpriteFrame>(texture, rect);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

// An untrimmed frame: a 32x48 rect also reports 32x48 as its original size, with no offset.
bool SpriteFrame::init(Texture2D* texture, const Rect& rect) { return init(texture, rect, false, {}, rect.size); }

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    setTexture(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

// Each null gets its own new empty texture, so frames built from null do not share one.
void SpriteFrame::setTexture(Texture2D* texture) { texture_ = texture ? texture : Texture2D::create(); }

SpriteFrame* SpriteFrame::clone() const {
    return create(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

} // namespace engine
