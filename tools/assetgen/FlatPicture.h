#pragma once

#include "Picture.h"

namespace assetgen {

// A plain picture drawn from one table row: a bordered box, a rimmed disc,
// a flat bar or a see-through frame with a wide edge.
enum class Shape { Box, Disc, Bar, Clear };

struct FlatPicture {
    const char* path;
    int width;
    int height;
    Rgba colour;
    Shape shape;
};

inline constexpr Rgba kPanel{40, 44, 56, 255};
inline constexpr Rgba kButton{90, 100, 120, 255};
inline constexpr Rgba kPressed{60, 66, 80, 255};
inline constexpr Rgba kMask{0, 0, 0, 150};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kSeeThrough{0, 0, 0, 0};

Picture drawFlat(const FlatPicture& p);

} // namespace assetgen
