#pragma once

#include <cstdint>

namespace assetgen {

// One straight (not premultiplied) RGBA pixel.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba kClear{0, 0, 0, 0};

} // namespace assetgen
