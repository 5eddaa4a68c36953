#include "frontend/shell/Vip.h"

#include <array>

#include "core/gVar.h"

namespace {

struct Tier {
    int lowestDeposit;
    int chatTimes;
};

// Tiers 0 to 3 by the lowest deposit that reaches them.
constexpr std::array<Tier, 4> kTiers{{{0, 5}, {2, 10}, {50, 20}, {150, 30}}};

// A deposit below every band (a damaged save) is tier 0.
const Tier& tierOf(int deposit) {
    std::size_t tier = 0;
    while (tier + 1 < kTiers.size() && deposit >= kTiers[tier + 1].lowestDeposit) ++tier;
    return kTiers[tier];
}

} // namespace

int Vip::getVip() { return static_cast<int>(&tierOf(gVar::deposit) - kTiers.data()); }

int Vip::getVipChatTimes() { return tierOf(gVar::deposit).chatTimes; }
