/*
 * Paints a map's layout into a picture and answers height questions from it. The constructor draws
 * the shapes in layout order, so a later shape covers earlier ones and a Clear cuts only what is
 * already there. The queries then read pixels back through at(), which undoes the vertical flip
 * made while drawing.
 */
#include "CollisionImage.h"

#include <cmath>
#include <stdexcept>

#include "GroundColours.h"

namespace assetgen {

CollisionImage::CollisionImage(const MapLayout& layout, int width, int height, const std::string& source)
    : picture_(width, height), height_(height) {
    for (const MapLayout::Shape& shape : layout.shapes) draw(shape, source);
}

void CollisionImage::draw(const MapLayout::Shape& shape, const std::string& source) {
    using Kind = MapLayout::Shape::Kind;
    // A map pixel row y is image row height - y; pixel centres map to
    // image y = height + 1 - map y.
    const auto toImage = [this](const std::vector<MapLayout::Point>& points) {
        std::vector<std::pair<double, double>> out;
        for (const auto& p : points) out.emplace_back(p.x, height_ + 1 - p.y);
        return out;
    };
    const auto fillMapRect = [this](const MapLayout::Shape& s, Rgba colour) {
        const int x = static_cast<int>(std::lround(s.x));
        const int y = static_cast<int>(std::lround(s.y));
        const int w = static_cast<int>(std::lround(s.w));
        const int h = static_cast<int>(std::lround(s.h));
        // fillRect wants the top row. With height 100, y 10 and h 5 the fill covers rows 86 to 90,
        // which at() reads back as map y 14 down to 10.
        picture_.fillRect(x, height_ + 1 - y - h, w, h, colour);
    };
    switch (shape.kind) {
    case Kind::Ground: {
        std::vector<MapLayout::Point> outline = shape.points;
        // Points at map y -1 under both ends close the surface line below the picture's bottom
        // edge, so the fill reaches all the way down. The shape needs at least one point.
        outline.insert(outline.begin(), {shape.points.front().x, -1});
        outline.push_back({shape.points.back().x, -1});
        picture_.fillPolygon(toImage(outline), GroundColours::terrain);
        break;
    }
    case Kind::Polygon: picture_.fillPolygon(toImage(shape.points), GroundColours::terrain); break;
    case Kind::Block: fillMapRect(shape, GroundColours::terrain); break;
    case Kind::Clear: fillMapRect(shape, kClear); break;
    case Kind::Paint: {
        const auto colour = GroundColours::byName(shape.colour);
        if (!colour) {
            throw std::runtime_error(source + ":" + std::to_string(shape.line) + ": unknown ground colour '" +
                                     shape.colour + "'");
        }
        fillMapRect(shape, *colour);
        break;
    }
    }
}

bool CollisionImage::solid(int x, int y) const { return GroundColours::solidForFighters(at(x, y)); }

std::optional<int> CollisionImage::floorBelow(int x, int y) const {
    if (solid(x, y)) return std::nullopt;
    // With solid pixels up to map y 40, a query from 60 steps down to feet 41, finds 40 solid and
    // returns 41.
    for (int feet = y; feet > 0; --feet) {
        if (solid(x, feet - 1)) return feet;
    }
    return std::nullopt;
}

} // namespace assetgen
