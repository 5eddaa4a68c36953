/*
 * Paints a map's pictures from its collision image, its layout and a colour palette. The wall and
 * front layers scan each column from the top and count how deep they are inside solid ground,
 * which decides the colour; the radar classifies a shrunken copy instead. The guide arrows come
 * from the layout's waypoints, and the backgrounds need only the palette, painted from the
 * farthest layer to the nearest.
 */
#include "MapArt.h"

#include <algorithm>
#include <cmath>

#include "GroundColours.h"

namespace assetgen {
namespace {

// Depths count pixels down from the top of a solid run. The front lip is thinner than the edge, so
// on terrain it covers only the edge's upper rows.
constexpr int kEdgeDepth = 8;
constexpr int kBandHeight = 48;
constexpr int kFrontLipDepth = 3;

// Gives a at t = 0 and b at t = 1, alpha included; t must stay within that range for the channels
// to fit a byte. For example, 100 moved 0.35 towards 255 gives 154.
Rgba lerp(Rgba a, Rgba b, double t) {
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

void verticalGradient(Picture& picture, Rgba top, Rgba low) {
    for (int row = 0; row < picture.height(); ++row) {
        // Dividing by height - 1 makes the last row exactly the low colour; the max avoids
        // dividing by zero for a one-row picture.
        picture.fillRect(0, row, picture.width(), 1, lerp(top, low, row / double(std::max(picture.height() - 1, 1))));
    }
}

// Rolling hills whose crest sits `base` rows from the top, drawn to the bottom.
void hills(Picture& picture, int base, int amplitude, double phase, Rgba colour) {
    for (int column = 0; column < picture.width(); ++column) {
        const double t = column / double(picture.width());
        // The weights add up to 1, so the wave stays within -1 and 1 and the crest within
        // amplitude rows of base. Using a fraction of the width keeps the same outline at any
        // picture width.
        const double wave = std::sin(t * 9.0 + phase) * 0.6 + std::sin(t * 23.0 + phase * 2) * 0.4;
        const int crest = base + static_cast<int>(std::lround(wave * amplitude));
        picture.fillRect(column, crest, 1, picture.height() - crest, colour);
    }
}

bool isTerrainColour(Rgba c) { return c.r == 255 && c.g == 0 && c.b == 0; }

} // namespace

Picture MapArt::back(const CollisionImage& collision, const Palette& palette) {
    const Picture& source = collision.picture();
    Picture picture(source.width(), source.height(), palette.backWall);
    for (int column = 0; column < source.width(); ++column) {
        int depth = 0;
        for (int row = 0; row < source.height(); ++row) {
            const Rgba material = source.at(column, row);
            if (!GroundColours::solidForFighters(material)) {
                depth = 0;
                // Non-solid materials such as water are written with alpha 160; fully transparent
                // pixels keep the back wall colour.
                if (material.a != 0) picture.set(column, row, {material.r, material.g, material.b, 160});
                continue;
            }
            // Every solid material counts, so terrain under three rows of snow gets only five rows
            // of edge colour. Any non-solid pixel restarts the count, giving ledges below a gap
            // their own edge.
            ++depth;
            if (!isTerrainColour(material)) {
                picture.set(column, row, material);
            } else if (depth <= kEdgeDepth) {
                picture.set(column, row, palette.edge);
            } else {
                // Bands follow the image row, not the depth, so they line up across columns: rows
                // 0 to 47 are plain, 48 to 95 dark.
                picture.set(column, row, (row / kBandHeight) % 2 ? palette.terrainDark : palette.terrain);
            }
        }
    }
    return picture;
}

Picture MapArt::front(const CollisionImage& collision, const Palette& palette) {
    const Picture& source = collision.picture();
    Picture picture(source.width(), source.height());
    const Rgba lip = lerp(palette.edge, {255, 255, 255, 255}, 0.35);
    for (int column = 0; column < source.width(); ++column) {
        int depth = 0;
        for (int row = 0; row < source.height(); ++row) {
            // Unlike the edge in back, the lip goes on every solid material, not just terrain.
            depth = GroundColours::solidForFighters(source.at(column, row)) ? depth + 1 : 0;
            if (depth > 0 && depth <= kFrontLipDepth) picture.set(column, row, lip);
        }
    }
    return picture;
}

Picture MapArt::radar(const CollisionImage& collision) {
    Picture small = collision.picture().scaledDown(10);
    for (int row = 0; row < small.height(); ++row) {
        for (int column = 0; column < small.width(); ++column) {
            // The colour must match a solid material exactly after shrinking; a mixed colour
            // counts as open space.
            const bool solid = GroundColours::solidForFighters(small.at(column, row));
            small.set(column, row, solid ? Rgba{220, 230, 255, 170} : kClear);
        }
    }
    return small;
}

Picture MapArt::guideOverlay(const MapLayout& layout, int width, int height) {
    Picture picture(width, height);
    std::vector<MapLayout::Point> points;
    for (const auto& w : layout.waypoints) points.push_back(w.at);
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    // Keeps the three leftmost waypoints, or all of them when there are fewer.
    points.resize(std::min<std::size_t>(points.size(), 3));
    const Rgba arrow{255, 230, 60, 200};
    for (const auto& p : points) {
        const double x = p.x + 40;
        // Layout heights grow upwards and image rows downwards, hence the subtraction. With height
        // 1000, a waypoint at (200, 100) puts the arrow's tail at x 240 and its middle at row 781,
        // with the tip at x 330.
        const double y = height + 1 - (p.y + 120);  // image rows, 120 px above the floor
        picture.fillPolygon({{x, y - 12}, {x + 50, y - 12}, {x + 50, y - 30}, {x + 90, y}, {x + 50, y + 30},
                             {x + 50, y + 12}, {x, y + 12}},
                            arrow);
    }
    return picture;
}

Picture MapArt::nearBackground(const Palette& palette) {
    Picture picture(kNearWidth, kNearHeight);
    hills(picture, kNearHeight * 3 / 5, 60, 1.3, palette.hills);
    // The darker range starts lower and is painted second, so it stands in front of the first.
    hills(picture, kNearHeight * 4 / 5, 30, 2.1, lerp(palette.hills, {0, 0, 0, 255}, 0.3));
    return picture;
}

Picture MapArt::farBackground(const Palette& palette) {
    Picture picture(kFarWidth, kFarHeight);
    verticalGradient(picture, palette.skyTop, palette.skyLow);
    // The sky must come first, since its rows fill the whole picture. Mixing the hills halfway to
    // the low sky colour makes them look distant.
    hills(picture, kFarHeight / 2, 80, 0.4, lerp(palette.hills, palette.skyLow, 0.5));
    return picture;
}

Picture MapArt::backdrop(const Palette& palette) {
    Picture picture(kBackdropWidth, kBackdropHeight);
    verticalGradient(picture, palette.skyTop, palette.skyLow);
    picture.fillEllipse(kBackdropWidth - 200, 60, 90, 90, lerp(palette.skyLow, {255, 255, 230, 255}, 0.7));
    return picture;
}

} // namespace assetgen
