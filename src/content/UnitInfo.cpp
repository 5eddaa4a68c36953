/*
 * Turns a fighter's stored record into battle values. prepareForGame() picks a factor from the
 * fighter's condition and hands it to InitStats(), which scales the class table's stats for the
 * current level and rebuilds activeSkills from the trait, flaw, attachment, equipment, perk tiers
 * and fixed skills. Level, class key, perk tiers and any mission record therefore have to be in
 * place before that call; a later change shows only after the next one. RandomPerks() fills the
 * tiers through createPerk(), which passes one growing list of taken keys from draw to draw.
 */
#include "content/UnitInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/MatchSettings.h"
#include "content/Stats_Classes.h"
#include "core/UT.h"

namespace {

constexpr int kChatDuel = 2;
constexpr int kOwnHeroCount = 12;
constexpr const char* kNoPerk = "none";

// Stat factor of a fighter's condition; conditions outside 0..400 count as
// the nearest band.
float conditionFactor(int condition, bool isPlayer) {
    // Each band excludes its lower bound: 301 still counts as full condition, while 300 already
    // drops to 0.8.
    if (condition > 300) return isPlayer ? 1.15f : 1.0f;
    if (condition > 200) return 0.8f;
    if (condition > 100) return 0.5f;
    return 0.1f;
}

// Rounding up keeps a small positive stat from scaling down to 0: 7 at factor 0.5 is 3.5 and
// becomes 4.
float scaledStat(float stat, float factor) {
    return std::ceil(stat * factor);
}

// Stats of absurd levels from outside input saturate instead of overflowing.
int scaledIntStat(float stat, float factor) {
    // A double holds INT_MAX exactly, which a float cannot, so the limit tests are exact. NaN must
    // be caught first: it fails both comparisons and would reach the cast, which is undefined for
    // it.
    const double scaled = scaledStat(stat, factor);
    if (std::isnan(scaled)) return 0;
    if (scaled >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (scaled <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(scaled);
}

const Stats_Perks::List& tierOffers(int perkKind) {
    switch (perkKind) {
    case 0: return Stats_Perks::perk0Ar;
    case 1: return Stats_Perks::perk1Ar;
    default: return Stats_Perks::perk2Ar;
    }
}

// Draws at random and rejects taken keys, up to the draw limit; the scan afterwards guarantees an
// end and still finds the last free row of a nearly used-up list.
std::string drawOffer(const std::vector<std::string>& taken, const Stats_Perks::List& list) {
    const int count = static_cast<int>(list.size());
    const auto isFree = [&taken](const Stats_Perks* row) { return stringindex(taken, row->key) != 0; };
    // Has to come before the draw: with count 0 the clamp below would get an upper bound of -1,
    // under its lower one.
    if (count == 0) return kNoPerk;
    for (int draw = 0; draw < UnitInfo::maxPerkDraws; ++draw) {
        const int drawn = static_cast<int>(UT::rand(0, static_cast<float>(count)));
        // A draw that comes out as count itself is pulled back to the last row.
        const Stats_Perks* row = list[static_cast<std::size_t>(std::clamp(drawn, 0, count - 1))];
        if (isFree(row)) return row->key;
    }
    const auto free = std::find_if(list.begin(), list.end(), isFree);
    return free == list.end() ? kNoPerk : (*free)->key;
}

} // namespace

// The result is a found flag and not a position: a match at index 3 also gives 0.
int stringindex(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) == list.end() ? -1 : 0;
}

UnitInfo::UnitInfo() {
    init();
}

UnitInfo::~UnitInfo() = default;

void UnitInfo::init() {
    // Replacing the own record frees the old one, so extra_ must be repointed at once. This also
    // takes a mission's record out of force.
    ownExtra_ = std::make_unique<TExtra>();
    extra_ = ownExtra_.get();
    activeSkills.clear();
    fixedSkills.clear();
    level = 0;
    team = 0;
    armour = 0;
    aim = 0;
    mobile = 0;
    aggro = 0;
    frameA = 0;
    frameB = 0;
    lookNumbers.fill(0);
    health = 0;
    crit = 0;
    runAnim = 1;
    exp = 0;
    matchExp = 0;
    matchGold = 0;
    deaths = 0;
    condition = fullCondition;
}

// Only the pointer is kept, so a mission's record must outlive its use here, until another
// attachExtra() or init() call.
void UnitInfo::attachExtra(TExtra* shared) {
    extra_ = shared ? shared : ownExtra_.get();
}

void UnitInfo::InitStats(float factor) {
    // The bonus is added to the factor, not multiplied: 0.8 with a bonus of 0.5 gives 1.3.
    if (extra_->statBonus != 0) factor += extra_->statBonus;
    health = scaledStat(Stats_Classes::getStat(level, classKey, "health"), factor);
    crit = scaledStat(Stats_Classes::getStat(level, classKey, "crit"), factor);
    armour = scaledIntStat(Stats_Classes::getArmor(level), factor);
    aim = scaledIntStat(Stats_Classes::getStat(level, classKey, "aim"), factor);
    mobile = scaledIntStat(Stats_Classes::getStat(level, classKey, "mobile"), factor);
    aggro = scaledIntStat(Stats_Classes::getStat(level, classKey, "aggro"), factor);
    runAnim = 1;

    activeSkills.clear();
    for (const std::string* key : {&trait, &flaw, &attachment, &equipment}) {
        if (!key->empty()) activeSkills.setSkill(*key, Stats_Perks::getItemOb(*key)->value);
    }
    for (int tier = 0; tier < tierCount; ++tier) {
        // Tiers without a choice all yield the same "none" row, so together they leave a single
        // entry.
        const Stats_Perks* perk = getEquippedPerk(tier);
        activeSkills.setSkill(perk->key, perk->value);
    }
    // A fixed skill that repeats an earlier key overwrites that entry; the values do not add up.
    for (const StructSkill& fixed : fixedSkills.entries()) {
        activeSkills.setSkill(fixed.name, Stats_Perks::getItemOb(fixed.name)->value);
    }
}

void UnitInfo::prepareForGame(bool isPlayer) {
    matchExp = 0;
    matchGold = 0;
    // A chat duel ignores condition altogether, so the player's 1.15 is lost there as well as the
    // penalties.
    const float factor = MatchSettings::matchType == kChatDuel ? 1.0f : conditionFactor(condition, isPlayer);
    InitStats(factor);
}

// Updates the guns at once, but the fighter's own stats stay at the old level until InitStats()
// runs.
void UnitInfo::setupLevelStats(int newLevel) {
    level = newLevel;
    for (GunInfo* gun : {primary.get(), secondary.get()}) {
        if (!gun) continue;
        gun->level = newLevel;
        gun->statsLevel = newLevel;
        gun->setStats();
    }
}

void UnitInfo::addExp(int amount) {
    matchExp += static_cast<float>(amount);
    matchGold += static_cast<float>(amount);
}

void UnitInfo::addDeath() {
    ++deaths;
}

bool UnitInfo::isMyTeam() const {
    for (int hero = 1; hero <= kOwnHeroCount; ++hero) {
        if (name == "hero" + std::to_string(hero)) return true;
    }
    return false;
}

const Stats_Perks* UnitInfo::getEquippedPerk(int tier) const {
    // The bound is the real number of tiers, so a fighter whose perkTiers is empty gets the "none"
    // row.
    if (tier < 0 || tier >= static_cast<int>(perkTiers.size())) return Stats_Perks::getItemOb(kNoPerk);
    const CPerks& chosen = perkTiers[static_cast<std::size_t>(tier)];
    switch (chosen.choice) {
    case CPerks::choiceFirst: return Stats_Perks::getItemOb(chosen.first);
    case CPerks::choiceSecond: return Stats_Perks::getItemOb(chosen.second);
    default: return Stats_Perks::getItemOb(kNoPerk);
    }
}

void UnitInfo::RandomPerks() {
    // Starting with the key paired to the flaw keeps that perk out of the offers. The list spans
    // all tiers, so two tiers drawing from the same table still differ.
    std::vector<std::string> taken{Stats_Perks::getItemOb(flaw)->pairedKey};
    perkTiers.clear();
    const Stats_Classes* row = Stats_Classes::getItemOb(classKey);
    for (int tier = 0; tier < tierCount; ++tier) {
        const Stats_Perks::List& offers = tierOffers(row->perkKinds[tier]);
        CPerks perks("", "", CPerks::choiceNone);
        createPerk(taken, perks, offers, 1);
        createPerk(taken, perks, offers, 2);
        perks.pushInt(CPerks::choiceNone);
        perkTiers.push_back(std::move(perks));
    }
}

void UnitInfo::createPerk(std::vector<std::string>& taken, CPerks& tier, const Stats_Perks::List& list, int slot) {
    const std::string key = drawOffer(taken, list);
    if (slot == 1) {
        tier.pushStr1(key);
    } else {
        tier.pushStr2(key);
    }
    taken.push_back(key);
}
