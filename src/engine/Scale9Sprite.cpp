/*
 * Cuts a sprite frame's image into nine cells and stretches them over the node's content size.
 * Four insets hold the cut lines. A change of frame, insets or size ends in layout, which
 * recomputes the source and target rectangles of the cells, so draw only walks the stored slices.
 * The factories build an empty node first and then give it a frame, and a null frame is replaced
 * by an empty one, so frame_ can be dereferenced once init has run.
 */
#include "engine/Scale9Sprite.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

bool hasArea(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

// Sizes of the three cells along one axis: caps kept, shrunk in proportion
// when they do not fit, the middle taking the rest.
std::array<float, 3> cellSizes(float total, float lowCap, float highCap) {
    float caps = lowCap + highCap;
    // With a total of 30 and caps of 20 and 40, shrink is 0.5 and the cells become 10, 0 and 20.
    // The second test keeps the division away from zero caps.
    if (caps > total && caps > 0) {
        float shrink = total / caps;
        return {lowCap * shrink, 0, highCap * shrink};
    }
    return {lowCap, total - caps, highCap};
}

} // namespace

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& filename) { return create(filename, Rect(), Rect()); }

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return create();
    return createWithSpriteFrame(
        SpriteFrame::create(texture, hasArea(rect) ? rect : Rect(Vec2(), texture->getContentSize())), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& filename) {
    return create(filename, Rect(), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrameName(name, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    // A name that yields a null frame still gives a node, since setSpriteFrame puts the empty
    // frame in its place.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    sprite->setSpriteFrame(frame, capInsets);
    return sprite;
}

bool Scale9Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(nullptr);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    frame_ = frame ? frame : SpriteFrame::create(Texture2D::create(), Rect());
    // Calling the base method leaves preferredSizeSet_ false, so a later frame can still change
    // the size; the override would pin it. The layout that the base call skips is done through
    // setCapInsets below, which also replaces the insets of the previous frame.
    if (!preferredSizeSet_) Node::setContentSize(getOriginalSize());
    setCapInsets(capInsets);
}

void Scale9Sprite::setContentSize(const Size& size) {
    // From here on a new frame no longer changes the size, even if the size given is zero.
    preferredSizeSet_ = true;
    Node::setContentSize(size);
    layout();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    Size image = getOriginalSize();
    Rect centre = hasArea(capInsets) ? capInsets
                                     : Rect(image.width / 3, image.height / 3, image.width / 3, image.height / 3);
    // Turns the centre rectangle into distances from the image's edges. For a 30 by 30 image, a
    // centre at (5, 6) sized 10 by 12 gives left 5, top 6, right 15 and bottom 12.
    setInsets(centre.getMinX(), centre.getMinY(), image.width - centre.getMaxX(), image.height - centre.getMaxY());
}

Rect Scale9Sprite::getCapInsets() const {
    Size image = getOriginalSize();
    // Rebuilt from the clamped insets, so it can differ from the rectangle that was passed in.
    return {left_, top_, image.width - left_ - right_, image.height - top_ - bottom_};
}

void Scale9Sprite::setInsetLeft(float inset) { setInsets(inset, top_, right_, bottom_); }
void Scale9Sprite::setInsetRight(float inset) { setInsets(left_, top_, inset, bottom_); }
void Scale9Sprite::setInsetTop(float inset) { setInsets(left_, inset, right_, bottom_); }
void Scale9Sprite::setInsetBottom(float inset) { setInsets(left_, top_, right_, inset); }

void Scale9Sprite::setInsets(float left, float top, float right, float bottom) {
    Size image = getOriginalSize();
    // Left and top are clamped first and the opposite side gets what remains, so two facing insets
    // cannot overlap. On an image 10 wide, left 8 and right 5 become 8 and 2.
    left_ = std::clamp(left, 0.0f, image.width);
    right_ = std::clamp(right, 0.0f, image.width - left_);
    top_ = std::clamp(top, 0.0f, image.height);
    bottom_ = std::clamp(bottom, 0.0f, image.height - top_);
    layout();
}

void Scale9Sprite::layout() {
    Size image = getOriginalSize();
    const Size& size = getContentSize();
    std::array<float, 3> widths = cellSizes(size.width, left_, right_);
    std::array<float, 3> heights = cellSizes(size.height, bottom_, top_);
    // Image columns left to right and rows bottom to top, in image pixels.
    std::array<float, 4> imageX = {0, left_, image.width - right_, image.width};
    // Image y runs downwards while rows run upwards, so the values fall: row 0 covers height -
    // bottom_ to height, and imageY[row + 1] is the top edge of a row.
    std::array<float, 4> imageY = {image.height, image.height - bottom_, top_, 0};
    float y = 0;
    for (std::size_t row = 0; row < 3; ++row) {
        float x = 0;
        for (std::size_t col = 0; col < 3; ++col) {
            Slice& slice = slices_[row * 3 + col];
            slice.texture = Rect(imageX[col], imageY[row + 1], imageX[col + 1] - imageX[col],
                                 imageY[row] - imageY[row + 1]);
            slice.quad = Rect(x, y, widths[col], heights[row]);
            x += widths[col];
        }
        y += heights[row];
    }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    const Texture2D* texture = frame_->getTexture();
    Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    for (const Slice& slice : slices_) {
        // Cells without area are normal: the middle vanishes when the caps fill the size, and the
        // border cells vanish when insets are zero.
        if (!hasArea(slice.quad) || !hasArea(slice.texture)) continue;
        // The slice is relative to the frame's image; textureRectFor moves it to the frame's place
        // in the texture and allows for a turned frame.
        renderer.drawTexture(texture, Sprite::textureRectFor(*frame_, slice.texture), frame_->isRotated(), slice.quad,
                             toWorld, tint);
    }
}

} // namespace engine
