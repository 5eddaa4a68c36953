#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Image;

// Pixels a sprite draws from, kept readable as straight RGBA8888 with row 0
// at the top. An empty texture (0x0) is valid and draws nothing.
class Texture2D : public Ref {
public:
    Texture2D() = default;

    // Autoreleased; the empty one never fails, the others return null when
    // their init does.
    static Texture2D* create();
    static Texture2D* createWithImage(Image* image);
    static Texture2D* createWithData(const std::uint8_t* rgba, int pixelsWide, int pixelsHigh);

    // False (with a warning) for a null image, leaving the texture empty.
    bool initWithImage(Image* image);
    // Copies pixelsWide * pixelsHigh * 4 bytes of straight RGBA.
    bool initWithData(const std::uint8_t* rgba, int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::uint8_t* getData() const { return pixels_.data(); }
    std::size_t getDataLen() const { return pixels_.size(); }
    // {0, 0, 0, 0} outside the texture.
    Color4B getPixel(int column, int row) const;

private:
    void clear();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
