/*
 * Sorts the pixels of a collision image into solid, deadly or neither by looking their colour up
 * in two fixed lists.
 */
#include "CollisionView.h"

#include <algorithm>
#include <array>

namespace mapcheck {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr std::array<Rgb, 8> kSolid{{
    {255, 0, 0}, {255, 255, 255}, {0, 255, 255}, {0, 120, 255},
    {52, 82, 116}, {34, 78, 128}, {145, 169, 197}, {51, 105, 255},
}};
constexpr std::array<Rgb, 8> kHazard{{
    {51, 0, 0}, {50, 0, 0}, {44, 0, 0}, {42, 0, 0}, {46, 0, 0}, {43, 0, 0}, {47, 0, 0}, {45, 0, 0},
}};

template <std::size_t N>
bool matches(const std::array<Rgb, N>& list, engine::Color4B c) {
    // The match is exact in red, green and blue: {51, 0, 0} is a hazard, {52, 0, 0} is nothing.
    return std::any_of(list.begin(), list.end(), [&](Rgb s) { return s.r == c.r && s.g == c.g && s.b == c.b; });
}

} // namespace

bool CollisionView::solid(int x, int y) const { return matches(kSolid, at(x, y)); }
bool CollisionView::hazard(int x, int y) const { return matches(kHazard, at(x, y)); }

} // namespace mapcheck
