#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

// A node showing one region of a texture. The region is kept as a sprite
// frame, so a trimmed atlas frame sits where it was cut from its original
// size. A sprite whose image cannot be found is valid and empty: size 0x0,
// an empty texture, nothing drawn (the caches report the missing name).
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    // `rect` in texture pixels, origin at the top left of the image.
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    // These always succeed; a missing image leaves the sprite empty.
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Shows the frame; content size becomes its original size. A null frame
    // empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    // A missing name leaves the sprite as it is.
    void setSpriteFrame(const std::string& name);
    // The frame being shown: texture, rect, rotation and trimming.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Keeps the texture rect, except that an empty sprite takes the whole
    // texture. A null texture empties the sprite.
    void setTexture(Texture2D* texture);
    // A missing file leaves the sprite as it is.
    void setTexture(const std::string& filename);
    // Never null; an empty sprite has an empty texture.
    Texture2D* getTexture() const { return frame_->getTexture(); }
    // Shows `rect` of the current texture, untrimmed; content size becomes its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return frame_->getRect(); }
    bool isTextureRectRotated() const { return frame_->isRotated(); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Where the texture lands in node space, after trimming and flipping.
    Rect getQuadRect() const;
    // Draws the part of the sprite inside `region` (node space); used by
    // nodes that show a sprite partly.
    void drawRegion(Renderer& renderer, const AffineTransform& toWorld, const Rect& region, Color4B tint) const;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

    // The texture rect, to hand to the renderer with frame.isRotated(), that
    // shows `region` of the frame's upright image (pixels, origin top left).
    static Rect textureRectFor(const SpriteFrame& frame, const Rect& region);

private:
    // Maps the unflipped sprite onto the flipped one; its own inverse.
    AffineTransform flipTransform() const;
    Rect unflippedQuadRect() const;

    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine
