/*
 * Shows a sprite frame, which may be trimmed or stored turned in its texture, as a node with the
 * size of the untrimmed image. Loading by file, frame name or texture ends in setSpriteFrame,
 * which replaces a null frame with an empty one, so frame_ can be dereferenced once init has run.
 * Drawing passes through drawRegion, which clips a node-space region to the image, finds the
 * matching texture pixels and leaves flipping to the transform.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

Rect intersection(const Rect& a, const Rect& b) {
    float minX = std::max(a.getMinX(), b.getMinX());
    float minY = std::max(a.getMinY(), b.getMinY());
    float maxX = std::min(a.getMaxX(), b.getMaxX());
    float maxY = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that only touch along an edge count as not overlapping.
    if (maxX <= minX || maxY <= minY) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect wholeTexture(const Texture2D& texture) { return {Vec2(), texture.getContentSize()}; }

} // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    Sprite* sprite = create();
    // The result needs no check, because the init functions return true even without an image; a
    // missing file leaves a sprite of zero size, not a null pointer.
    sprite->initWithFile(filename);
    return sprite;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Sprite* sprite = create();
    sprite->initWithFile(filename, rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrameName(name);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->initWithTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = create();
    sprite->initWithTexture(texture, rect);
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(nullptr);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    return initWithTexture(TextureCache::getInstance()->addImage(filename));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? initWithTexture(texture, rect) : initWithTexture(nullptr);
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return initWithTexture(texture, texture ? wholeTexture(*texture) : Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    setSpriteFrame(texture ? SpriteFrame::create(texture, rect) : nullptr);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame ? frame : SpriteFrame::create(Texture2D::create(), Rect());
    // Uses the untrimmed size, so animation frames trimmed by different amounts but cut from equal
    // originals keep the node's bounds steady.
    setContentSize(frame_->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    // An unknown name keeps the current frame, whereas initWithSpriteFrameName falls back to the
    // empty one.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares what the frames show and not their addresses, so two frame objects for the same
    // texture area are equal here.
    return frame && frame->getTexture() == getTexture() && frame->getRect() == getTextureRect() &&
           frame->isRotated() == isTextureRectRotated();
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        setSpriteFrame(nullptr);
        return;
    }
    const Rect& rect = getTextureRect();
    bool empty = rect.size.width <= 0 || rect.size.height <= 0;
    // A texture swap keeps showing the same rectangle; a sprite whose rectangle is empty takes the
    // whole new texture, as it would otherwise stay invisible.
    setSpriteFrame(SpriteFrame::create(texture, empty ? wholeTexture(*texture) : rect));
}

void Sprite::setTexture(const std::string& filename) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(filename)) setTexture(texture);
}

// Only the texture and the rectangle go into the new frame, so the old frame's trimming and
// rotation are not passed on.
void Sprite::setTextureRect(const Rect& rect) { setSpriteFrame(SpriteFrame::create(getTexture(), rect)); }

// Mirrors about the middle of the content: with a width of 100, x = 30 goes to 70. Applied twice
// it gives the starting point, so the same transform leads into flipped space and back out of it.
AffineTransform Sprite::flipTransform() const {
    AffineTransform flip;
    const Size& size = getContentSize();
    if (flippedX_) {
        flip.a = -1;
        flip.tx = size.width;
    }
    if (flippedY_) {
        flip.d = -1;
        flip.ty = size.height;
    }
    return flip;
}

Rect Sprite::unflippedQuadRect() const {
    const Size& original = frame_->getOriginalSize();
    const Size& size = frame_->getRect().size;
    const Vec2& offset = frame_->getOffset();
    // Trimming is undone by centring the kept part in the original and adding the offset: 60 kept
    // of 100 with offset 5 starts at 20 + 5 = 25.
    return {(original.width - size.width) / 2 + offset.x, (original.height - size.height) / 2 + offset.y,
            size.width, size.height};
}

Rect Sprite::getQuadRect() const { return flipTransform().apply(unflippedQuadRect()); }

// Maps a region of the upright image, measured from its top left, to texture pixels. For a turned
// frame at (100, 50) whose upright size is 40 by 20, a region at (10, 5) sized 8 by 6 lands at x =
// 100 + 20 - 11 = 109 and y = 50 + 10 = 60. The size stays upright, so the rotated flag has to go
// to the renderer along with the rectangle.
Rect Sprite::textureRectFor(const SpriteFrame& frame, const Rect& region) {
    const Rect& rect = frame.getRect();
    if (!frame.isRotated()) return {rect.origin + region.origin, region.size};
    // Stored turned clockwise: the upright image's top edge is the right edge.
    return {rect.origin.x + rect.size.height - region.getMaxY(), rect.origin.y + region.origin.x,
            region.size.width, region.size.height};
}

void Sprite::drawRegion(Renderer& renderer, const AffineTransform& toWorld, const Rect& region,
                        Color4B tint) const {
    const Texture2D* texture = getTexture();
    if (texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) return;
    AffineTransform flip = flipTransform();
    Rect quad = unflippedQuadRect();
    // The region comes in flipped node space and the quad is unflipped, so the region is flipped
    // back before the two are compared. With flippedX_ and a width of 100, a region over x 0..30
    // selects 70..100 of the quad. Trimmed borders lie outside the quad and drop out here.
    Rect part = intersection(quad, flip.apply(region));
    if (part.size.width <= 0 || part.size.height <= 0) return;
    // The part in the upright image, measured from its top left.
    Rect inImage(part.getMinX() - quad.getMinX(), quad.getMaxY() - part.getMaxY(), part.size.width,
                 part.size.height);
    // The part is still unflipped, so the flip has to travel with the transform; passing toWorld
    // alone would show the image unmirrored.
    renderer.drawTexture(texture, textureRectFor(*frame_, inImage), frame_->isRotated(), part,
                         flip.concat(toWorld), tint);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    // getQuadRect is already flipped, and drawRegion flips it back, which selects the whole image.
    drawRegion(renderer, toWorld, getQuadRect(), Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace engine
