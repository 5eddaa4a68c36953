#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Rgba.h"

namespace assetgen {

// An RGBA pixel buffer with flat-shape drawing. Coordinates are pixels with
// row 0 at the top (image space); everything is clipped to the picture.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Rgba fill = kClear);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& bytes() const { return pixels_; }

    // kClear outside the picture.
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba colour);

    void fill(Rgba colour);
    void fillRect(int x, int y, int w, int h, Rgba colour);
    // A border `thickness` pixels wide inside the rectangle.
    void strokeRect(int x, int y, int w, int h, int thickness, Rgba colour);
    // The ellipse inside the rectangle.
    void fillEllipse(int x, int y, int w, int h, Rgba colour);
    // Even-odd scanline fill; pixels whose centres lie inside are set.
    void fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba colour);
    // Copies `source` with its top-left corner at (x, y); opaque-over blend
    // for partly transparent source pixels, fully clear ones are skipped.
    void blit(const Picture& source, int x, int y);
    // Copies `source` exactly, clear pixels included.
    void paste(const Picture& source, int x, int y);
    // Every `factor` x `factor` block becomes its top-left pixel's colour.
    Picture scaledDown(int factor) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace assetgen
