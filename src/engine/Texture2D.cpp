/*
 * Creates textures and fills them with a private copy of RGBA bytes. Image input goes through
 * initWithData, which resets the texture before checking its arguments, so a failed init ends at
 * 0x0. The size fields and pixels_ change together, which getPixel relies on for its bounds check.
 */
#include "engine/Texture2D.h"

#include <string>

#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Autorelease comes after a successful init, so on failure the object can be deleted directly with
// no pool still pointing to it.
template <class Init>
Texture2D* createAutoreleasedWith(Init init) {
    auto* texture = new Texture2D();
    if (!init(*texture)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

} // namespace

Texture2D* Texture2D::create() {
    return createAutoreleasedWith([](Texture2D&) { return true; });
}

Texture2D* Texture2D::createWithImage(Image* image) {
    return createAutoreleasedWith([image](Texture2D& texture) { return texture.initWithImage(image); });
}

Texture2D* Texture2D::createWithData(const std::uint8_t* rgba, int pixelsWide, int pixelsHigh) {
    return createAutoreleasedWith(
        [&](Texture2D& texture) { return texture.initWithData(rgba, pixelsWide, pixelsHigh); });
}

bool Texture2D::initWithImage(Image* image) {
    if (!image) {
        clear();
        Log::warning("texture made from a null image");
        return false;
    }
    return initWithData(image->getData(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithData(const std::uint8_t* rgba, int pixelsWide, int pixelsHigh) {
    // Clearing first means `rgba` must not point into this texture's own pixels.
    clear();
    const bool hasPixels = pixelsWide > 0 && pixelsHigh > 0;
    if (pixelsWide < 0 || pixelsHigh < 0 || (hasPixels && !rgba)) {
        Log::warning("invalid texture data " + std::to_string(pixelsWide) + "x" + std::to_string(pixelsHigh));
        return false;
    }
    // A zero side needs no data and drops the other side too: 0x5 ends as 0x0.
    if (!hasPixels) return true;
    width_ = pixelsWide;
    height_ = pixelsHigh;
    // Widening before multiplying matters: 40000x40000x4 is 6.4 billion, beyond a 32-bit int.
    pixels_.assign(rgba, rgba + static_cast<std::size_t>(pixelsWide) * static_cast<std::size_t>(pixelsHigh) * 4);
    return true;
}

Color4B Texture2D::getPixel(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(row) * width_ + column) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
}

} // namespace engine
