/*
 * Keeps pixels as one row-major byte array, four bytes each in the order r, g, b, a. The shape and
 * copy methods all write through set, which ignores positions outside the picture, so callers may
 * draw partly or wholly off the edge. Drawing replaces the old pixel, alpha included; only blit
 * mixes colours.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace assetgen {

// Negative sizes become 0. The buffer size is computed from the clamped members, so width_ and
// height_ must stay declared before pixels_.
Picture::Picture(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    this->fill(fill);
}

Rgba Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Widening to size_t
    // first keeps the product from overflowing int.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Picture::set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = colour.r;
    pixels_[i + 1] = colour.g;
    pixels_[i + 2] = colour.b;
    pixels_[i + 3] = colour.a;
}

void Picture::fill(Rgba colour) { fillRect(0, 0, width_, height_, colour); }

void Picture::fillRect(int x, int y, int w, int h, Rgba colour) {
    // Clips before looping: x = -2 with w = 5 covers columns 0 to 2. A zero or negative size
    // leaves an empty range and draws nothing.
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_);
    const int y1 = std::min(y + h, height_);
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) set(column, row, colour);
    }
}

// The four bars overlap at the corners, which does no harm because fillRect replaces pixels and
// does not blend.
void Picture::strokeRect(int x, int y, int w, int h, int thickness, Rgba colour) {
    fillRect(x, y, w, thickness, colour);
    fillRect(x, y + h - thickness, w, thickness, colour);
    fillRect(x, y, thickness, h, colour);
    fillRect(x + w - thickness, y, thickness, h, colour);
}

void Picture::fillEllipse(int x, int y, int w, int h, Rgba colour) {
    if (w <= 0 || h <= 0) return;
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            // Tests the pixel's centre, scaled so that the ellipse becomes a unit circle: with w =
            // 4, column 0 gives (0.5 - 2) / 2 = -0.75.
            const double dx = (column + 0.5 - rx) / rx;
            const double dy = (row + 0.5 - ry) / ry;
            if (dx * dx + dy * dy <= 1.0) set(x + column, y + row, colour);
        }
    }
}

void Picture::fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba colour) {
    if (points.size() < 3) return;
    for (int row = 0; row < height_; ++row) {
        const double cy = row + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [ax, ay] = points[i];
            const auto [bx, by] = points[(i + 1) % points.size()];
            // Skips edges that do not cross this scanline. Counting "on the line" as one side
            // makes a vertex shared by two edges count correctly, and horizontal edges always drop
            // out, so the division below never has a zero divisor.
            if ((ay <= cy) == (by <= cy)) continue;
            crossings.push_back(ax + (cy - ay) * (bx - ax) / (by - ay));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up as enter and leave, which gives the even-odd rule: areas
        // covered twice stay unfilled.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Crossings at 1.2 and 4.6 give columns 1 to 4, whose centres 1.5 to 4.5 lie between
            // them.
            const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            for (int column = from; column <= to; ++column) set(column, row, colour);
        }
    }
}

void Picture::blit(const Picture& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row) {
        for (int column = 0; column < source.width(); ++column) {
            const Rgba top = source.at(column, row);
            if (top.a == 0) continue;
            if (top.a == 255) {
                set(x + column, y + row, top);
                continue;
            }
            const Rgba under = at(x + column, y + row);
            // Weighs source against destination by source alpha: 200 over 100 at alpha 128 gives
            // 38300 / 255 = 150, rounded down. The resulting alpha is the larger of the two, so
            // blending never makes a pixel more transparent.
            const auto mix = [&](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>((a * top.a + b * (255 - top.a)) / 255);
            };
            set(x + column, y + row,
                {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b),
                 static_cast<std::uint8_t>(std::max(top.a, under.a))});
        }
    }
}

void Picture::paste(const Picture& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row) {
        for (int column = 0; column < source.width(); ++column) set(x + column, y + row, source.at(column, row));
    }
}

// Samples without averaging, so no new colours appear. A width of 10 with factor 4 gives 2
// columns, taken from 0 and 4, and the remainder is dropped. The result is at least 1 x 1, and
// factors below 1 count as 1.
Picture Picture::scaledDown(int factor) const {
    factor = std::max(factor, 1);
    Picture small(std::max(width_ / factor, 1), std::max(height_ / factor, 1));
    for (int row = 0; row < small.height(); ++row) {
        for (int column = 0; column < small.width(); ++column) small.set(column, row, at(column * factor, row * factor));
    }
    return small;
}

} // namespace assetgen
