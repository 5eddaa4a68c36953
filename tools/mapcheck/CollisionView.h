#pragma once

#include "engine/Image.h"
#include "engine/Types.h"

namespace mapcheck {

// Reads a collision image at map points the way the battle does: map point
// (x, y) is the image's pixel (x, height - y); outside reads as clear.
class CollisionView {
public:
    explicit CollisionView(const engine::Image& image) : image_(image) {}

    int width() const { return image_.getWidth(); }
    int height() const { return image_.getHeight(); }
    engine::Color4B at(int x, int y) const { return image_.getPixel(x, image_.getHeight() - y); }
    // Solid for fighters: floors, walls and ceilings.
    bool solid(int x, int y) const;
    // An instant-kill ground colour.
    bool hazard(int x, int y) const;
    // Open at the feet with solid ground right under them.
    bool standsOnFloor(int x, int y) const { return !solid(x, y) && solid(x, y - 1); }

private:
    const engine::Image& image_;
};

} // namespace mapcheck
