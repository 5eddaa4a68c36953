#include "GroundColours.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace assetgen {
namespace {

struct NamedColour {
    std::string_view name;
    Rgba colour;
};

constexpr std::array kNamed{
    NamedColour{"terrain", {255, 0, 0}},        // solid, stops bullets and particles
    NamedColour{"snow", {255, 255, 255}},       // solid, slippery, lets bullets through
    NamedColour{"glass", {0, 255, 255}},        // solid, high jumps, lets bullets through
    NamedColour{"bounce1", {52, 82, 116}},      // solid bounce pads, one per pad sprite
    NamedColour{"bounce2", {0, 120, 255}},
    NamedColour{"bounce3", {34, 78, 128}},
    NamedColour{"bounce4", {145, 169, 197}},
    NamedColour{"soft", {51, 204, 153}},        // no hard landing
    NamedColour{"water", {102, 153, 255}},
    NamedColour{"hazard", {50, 0, 0}},          // kills on every map that has hazards
    NamedColour{"laser", {153, 0, 0}},
    NamedColour{"conveyor", {153, 153, 102}},
    NamedColour{"lowgravity", {51, 99, 255}},
};

constexpr std::array<Rgba, 8> kSolid{{
    {255, 0, 0}, {255, 255, 255}, {0, 255, 255}, {0, 120, 255},
    {52, 82, 116}, {34, 78, 128}, {145, 169, 197}, {51, 105, 255},
}};

bool sameRgb(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

} // namespace

std::optional<Rgba> GroundColours::byName(const std::string& name) {
    const auto it = std::find_if(kNamed.begin(), kNamed.end(), [&](const NamedColour& c) { return c.name == name; });
    if (it == kNamed.end()) return std::nullopt;
    return it->colour;
}

bool GroundColours::solidForFighters(Rgba colour) {
    if (colour.a == 0 && colour.r == 0 && colour.g == 0 && colour.b == 0) return false;
    return std::any_of(kSolid.begin(), kSolid.end(), [&](Rgba s) { return sameRgb(s, colour); });
}

} // namespace assetgen
