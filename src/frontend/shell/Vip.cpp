#include "frontend/shell/Vip.h"

#include <array>

#include "core/gVar.h"

namespace {

// The lowest deposit of tiers 1, 2 and 3.
constexpr std::array<int, 3> kTierFloors{2, 50, 150};

} // namespace

int Vip::getVip() {
    int tier = 0;
    for (const int floor : kTierFloors) {
        if (gVar::deposit >= floor) ++tier;
    }
    return tier;
}
