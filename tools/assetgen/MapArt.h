#pragma once

#include "CollisionImage.h"
#include "MapLayout.h"
#include "Palette.h"
#include "Picture.h"

namespace assetgen {

// The pictures of a map drawn from its collision image in flat colours.
class MapArt {
public:
    static constexpr int kNearWidth = 1386;
    static constexpr int kNearHeight = 833;
    static constexpr int kFarWidth = 1025;
    static constexpr int kFarHeight = 675;
    static constexpr int kBackdropWidth = 854;
    static constexpr int kBackdropHeight = 480;

    // The map's own layers, each the size of the collision image.
    static Picture back(const CollisionImage& collision, const Palette& palette);
    static Picture front(const CollisionImage& collision, const Palette& palette);
    // A tenth of the map's size.
    static Picture radar(const CollisionImage& collision);
    // Arrows along the first waypoints, for the tutorial stages.
    static Picture guideOverlay(const MapLayout& layout, int width, int height);

    // Backgrounds behind the map: near hills, far sky and hills, backdrop.
    static Picture nearBackground(const Palette& palette);
    static Picture farBackground(const Palette& palette);
    static Picture backdrop(const Palette& palette);
};

} // namespace assetgen
