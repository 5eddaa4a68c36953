/*
 * Turns one table row into a picture by its shape, with a plain fill standing in for boxes too
 * small to border.
 */
#include "FlatPicture.h"

#include "ArmatureKit.h"

namespace assetgen {

Picture drawFlat(const FlatPicture& p) {
    switch (p.shape) {
    case Shape::Disc: return disc(p.width, p.height, p.colour);
    case Shape::Bar: return Picture(p.width, p.height, p.colour);
    case Shape::Clear: {
        Picture edge(p.width, p.height);
        edge.strokeRect(0, 0, p.width, p.height, 24, p.colour);
        return edge;
    }
    // Box leaves the switch so that the size test below runs first.
    case Shape::Box: break;
    }
    // Too small for a border to leave any fill.
    if (p.width < 4 || p.height < 4) return Picture(p.width, p.height, p.colour);
    return box(p.width, p.height, p.colour);
}

} // namespace assetgen
