#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// Decoded picture held as straight (not premultiplied) RGBA8888, rows from the
// top. PNG files of every colour type and bit depth are expanded to that
// layout without any gamma or colour-space conversion, so stored bytes come
// back exactly (16-bit channels keep their high byte).
class Image : public Ref {
public:
    Image() = default;

    // Both fail with one warning and leave the image empty; a file that
    // fails to load warns once per name.
    bool initWithImageFile(const std::string& name);
    bool initWithImageData(const std::uint8_t* data, std::size_t len);
    // Copies width * height * 4 bytes of straight RGBA.
    bool initWithRawData(const std::uint8_t* rgba, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::uint8_t* getData() const { return pixels_.data(); }
    std::size_t getDataLen() const { return pixels_.size(); }
    // Row 0 is the top row; {0, 0, 0, 0} outside the image.
    Color4B getPixel(int column, int row) const;
    // Whether the source carried alpha (an alpha channel or a tRNS chunk).
    bool hasAlpha() const { return hasAlpha_; }

    // Writes an RGBA PNG atomically through FileUtils.
    bool saveToPNG(const std::string& path) const;

private:
    bool decodePng(const std::uint8_t* data, std::size_t len, std::string& error);
    void clear();

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
