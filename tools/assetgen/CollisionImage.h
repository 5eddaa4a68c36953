#pragma once

#include <optional>

#include "MapLayout.h"
#include "Picture.h"

namespace assetgen {

// The collision image of a map, drawn from its layout. Map point (x, y)
// reads the image's pixel (x, height - y), as the game does.
class CollisionImage {
public:
    // Throws std::runtime_error on an unknown ground colour.
    CollisionImage(const MapLayout& layout, int width, int height, const std::string& source);

    const Picture& picture() const { return picture_; }
    Rgba at(int x, int y) const { return picture_.at(x, height_ - y); }
    bool solid(int x, int y) const;
    // The feet height of the first floor at or below (x, y): an open pixel
    // with a solid one right under it. Empty when (x, y) is inside a solid
    // or nothing solid lies below.
    std::optional<int> floorBelow(int x, int y) const;

private:
    void draw(const MapLayout::Shape& shape, const std::string& source);

    Picture picture_;
    int height_;
};

} // namespace assetgen
