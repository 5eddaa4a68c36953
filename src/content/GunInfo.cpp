/*
 * Builds a gun from a row name, level and rarity, filling in random values where asked, and
 * converts it to and from its saved form. The saved id is a row position, so loading turns it back
 * into a name and runs the normal constructor.
 */
#include "content/GunInfo.h"

#include <algorithm>
#include <utility>

#include "content/Stats_Misc.h"
#include "core/Math2.h"
#include "core/UT.h"

namespace {

constexpr float kModChance = 0.1f;
constexpr int kStarOfNickname = 3;

std::string randomRowName() {
    const float x = UT::rand(0, static_cast<float>(Stats_Guns::itemAr.size()));
    return Stats_Guns::getItemAt(static_cast<int>(x))->name;
}

} // namespace

GunInfo::GunInfo(std::string name_, int level_, int rarity_, bool computeStats)
    : name(name_.empty() ? randomRowName() : std::move(name_)),
      rarity(rarity_),
      level(level_ > Stats_Misc::maxLvl ? Stats_Misc::maxLvl + 1 : level_) {
    if (rarity < 0) rarity = UT::irand(0, 5);
    for (int mod = 1; mod <= modCount; ++mod) {
        // Each modification is drawn separately, so a gun can have none, several or all five.
        if (Math2::random0_1() < kModChance) modBits |= UT::intToBit(mod);
    }
    if (computeStats) setStats();
}

std::unique_ptr<GunInfo> GunInfo::fromSaved(const SavedForm& saved) {
    return std::make_unique<GunInfo>(Stats_Guns::getItemAt(saved.id)->name, std::max(saved.level, 1), saved.rarity,
                                     true);
}

GunInfo::SavedForm GunInfo::toSaved() const {
    return {Stats_Guns::getItemOb(name)->index, level, rarity};
}

void GunInfo::setStats() {
    // Must run before the display name is chosen, which reads from stats.
    Stats_Guns::setGunInfoStats(*this);
    displayName = rarity == kStarOfNickname ? stats->nickname : stats->altName;
}

bool GunInfo::hasMod(int mod) const {
    return (modBits & UT::intToBit(mod)) != 0;
}
