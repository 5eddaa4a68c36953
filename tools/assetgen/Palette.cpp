/*
 * Holds a fixed table of colour sets and looks one up by name. The table is built once and never
 * changes, so callers share references into it instead of copying. Lookup cannot fail: a name that
 * is not found yields the first row, so a misspelt palette shows up as wrong colours and not as an
 * error.
 */
#include "Palette.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace assetgen {
namespace {

struct NamedPalette {
    std::string_view name;
    Palette palette;
};

// Colours are positional and follow the member order of Palette: skyTop, skyLow, terrain,
// terrainDark, edge, backWall, hills. A fourth number is alpha: the caves back wall has 220 and
// the open-air maps use all zeros for a clear one. The array size is deduced, so a row can be
// added without changing a count, but the first row must stay the one wanted as fallback.
const std::array kPalettes{
    NamedPalette{"street", {{70, 90, 130}, {150, 160, 180}, {90, 90, 100}, {60, 60, 70}, {170, 170, 160}, {0, 0, 0, 0}, {50, 60, 90}}},
    NamedPalette{"factory", {{90, 110, 140}, {200, 210, 220}, {110, 115, 120}, {70, 75, 80}, {235, 240, 245}, {60, 65, 75, 140}, {80, 90, 110}}},
    NamedPalette{"canyon", {{230, 150, 90}, {250, 210, 150}, {170, 90, 50}, {120, 60, 35}, {210, 140, 80}, {0, 0, 0, 0}, {190, 110, 70}}},
    NamedPalette{"caves", {{30, 25, 40}, {60, 50, 70}, {90, 70, 60}, {55, 40, 35}, {130, 110, 90}, {45, 35, 50, 220}, {40, 30, 50}}},
    NamedPalette{"forest", {{110, 170, 210}, {200, 230, 200}, {90, 70, 40}, {60, 45, 25}, {70, 150, 50}, {0, 0, 0, 0}, {50, 110, 60}}},
    NamedPalette{"cavesb", {{40, 50, 70}, {90, 110, 130}, {80, 90, 110}, {50, 55, 70}, {220, 230, 240}, {35, 45, 60, 220}, {60, 70, 90}}},
    NamedPalette{"cqc", {{60, 60, 60}, {110, 110, 110}, {120, 115, 105}, {80, 75, 70}, {160, 155, 140}, {70, 70, 72, 255}, {90, 90, 90}}},
    NamedPalette{"frigate", {{80, 130, 190}, {170, 200, 230}, {100, 105, 115}, {65, 70, 80}, {150, 155, 160}, {0, 0, 0, 0}, {40, 80, 140}}},
    NamedPalette{"construction", {{120, 160, 200}, {220, 210, 180}, {150, 130, 90}, {100, 85, 60}, {230, 190, 40}, {0, 0, 0, 0}, {110, 120, 130}}},
    NamedPalette{"junkyard", {{150, 120, 100}, {220, 190, 150}, {120, 80, 50}, {80, 50, 35}, {170, 120, 70}, {0, 0, 0, 0}, {110, 90, 80}}},
    NamedPalette{"temple", {{100, 160, 200}, {230, 220, 170}, {190, 160, 110}, {140, 115, 75}, {225, 200, 140}, {0, 0, 0, 0}, {90, 130, 90}}},
    NamedPalette{"volcano", {{60, 30, 30}, {200, 90, 40}, {60, 50, 50}, {35, 30, 30}, {230, 110, 30}, {0, 0, 0, 0}, {90, 40, 35}}},
    NamedPalette{"gorge", {{150, 180, 200}, {230, 210, 160}, {160, 120, 70}, {110, 80, 45}, {200, 160, 90}, {0, 0, 0, 0}, {140, 120, 90}}},
};

} // namespace

// Matching is exact and case-sensitive, and the first match wins.
const Palette& Palette::byName(const std::string& name) {
    const auto it = std::find_if(kPalettes.begin(), kPalettes.end(), [&](const NamedPalette& p) { return p.name == name; });
    return (it == kPalettes.end() ? kPalettes.front() : *it).palette;
}

} // namespace assetgen
