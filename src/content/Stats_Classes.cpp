/*
 * Holds the table of hero classes and answers questions about it: stats by level, experience
 * amounts, starting weapons and the look of a hero's condition. Init fills the table through
 * addTableRows and addItem, and the lookups hand out pointers into it. Lookups by key or index
 * fall back to the first row, while getStat gives 0 for an unknown class. Weapons are found by
 * taking a class's first gun type for the slot and asking Stats_Guns for a gun of that type.
 */
#include "content/Stats_Classes.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "engine/Label.h"
#include "engine/skeleton/Armature.h"

// Rows are held by pointer, so a row's address stays the same while the vector grows. Init
// destroys them all, so pointers taken before it must not be used after.
std::vector<std::unique_ptr<const Stats_Classes>> Stats_Classes::itemAr;
const std::vector<std::string> Stats_Classes::classesBasic{"eng", "jug", "med", "gun"};
// Kept by hand apart from the table: a new row does not appear here by itself, and the "akq" row
// is in neither list.
const std::vector<std::string> Stats_Classes::classesAll{"eng", "jug", "med", "gun", "eli", "mer", "sni", "nin"};

namespace {

constexpr float kArmourLow = 75;
constexpr float kArmourHigh = 150;
constexpr const char* kPrimarySlot = "primary";

// One line of the table as written below. The five stat pairs hold the value at each end of the
// level range, low end first.
struct ClassRow {
    const char* key;
    const char* name;
    float scale;
    tag2 health;
    tag2 crit;
    tag2 aim;
    tag2 mobile;
    tag2 aggro;
    tag2 frames;
    tag2 perkKinds;
    tagStr2 traits;
    tagStr2 killstreaks;
    tag2 primaryTypes;
    tag2 secondaryTypes;
    const char* description;
};

const tag2* statPair(const Stats_Classes& row, const std::string& statName) {
    if (statName == "health") return &row.health;
    if (statName == "crit") return &row.crit;
    if (statName == "aim") return &row.aim;
    if (statName == "mobile") return &row.mobile;
    if (statName == "aggro") return &row.aggro;
    return nullptr;
}

// Converting a double outside the int range is undefined in C++, so such values are clamped first
// and NaN becomes 0.
int truncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

struct ConditionLook {
    int highest; // top of the condition band
    const char* wordKey;
    engine::Color3B colour;
    const char* animation;
};

// Must stay in rising order, because the loops take the first band that fits: 100 is "critical",
// 101 is "tired", 300 is "injured" and 301 matches none.
constexpr ConditionLook kConditionLooks[] = {
    {100, "status0", engine::Color3B{255, 51, 0}, "critical"},
    {200, "status100", engine::Color3B{255, 202, 0}, "tired"},
    {300, "status200", engine::Color3B{255, 204, 51}, "injured"},
};

// From the gun's table row: an owned copy may carry its record's label.
std::string idleAnimation(const UnitInfo& hero) {
    if (hero.primary) return Stats_Guns::getItemOb(hero.primary->name)->bodyIdle;
    // A hero without a primary gun stands as if holding the default one of its class.
    const auto fallback = Stats_Classes::getDefaultWeapon(hero.classKey, kPrimarySlot);
    return Stats_Guns::getItemOb(fallback->name)->bodyIdle;
}

} // namespace

tag2::tag2(std::initializer_list<int> list) {
    // Unused places read as -1, so {3, 8} is 3, 8 and then -1. Values beyond the capacity are
    // dropped.
    values.fill(-1);
    std::copy_n(list.begin(), std::min<std::size_t>(list.size(), capacity), values.begin());
}

int tag2::operator[](int place) const {
    // The same -1 as an unused place, so a caller can step through the values until -1 without
    // knowing the capacity.
    if (place < 0 || place >= capacity) return -1;
    return values[static_cast<std::size_t>(place)];
}

void Stats_Classes::Init() {
    // Emptied first so that a repeated Init numbers the rows from 0 again instead of adding a
    // second set.
    itemAr.clear();
    addTableRows();
}

// Row positions are class ids kept in squad codes: rows are only ever
// appended.
void Stats_Classes::addTableRows() {
    // clang-format off
    const ClassRow rows[] = {
        {"eng", "Engineer",   1.0f,  {85, 185},  {5, 18},  {4, 8}, {3, 7},  {2, 6},  {81, 91},   {0, 1, 2}, {"turret1", "turret2"}, {"rockettur", "dualtur"},  {3, 8},     {0, 1, 2}, "Engineers are balanced fighters that rely on their turret killstreaks."},
        {"eli", "Elite",      0.95f, {90, 205},  {6, 20},  {3, 7}, {2, 6},  {3, 7},  {21, 31},   {2, 0, 1}, {"coating", "energy"},  {"firebeam", "icebeam"},   {10, 9},    {2, 0, 1}, "Elites are high tech soldiers that use advanced elemental weaponry."},
        {"jug", "Juggernaut", 1.1f,  {130, 300}, {2, 10},  {1, 5}, {2, 6},  {2, 6},  {121, 131}, {1, 0, 1}, {"deflect", "bomb"},     {"mirror", "element"},     {6, 9},     {1, 2},    "Juggernauts prefer close range and can take the most damage before going down."},
        {"mer", "Mercenary",  1.05f, {105, 230}, {4, 15},  {2, 6}, {3, 7},  {5, 9},  {141, 151}, {1, 2, 1}, {"proof", "bomb"},       {"akimbo", "betsy"},       {3, 4},     {1, 2},    "Mercenaries will stop at nothing to kill. They work best solo."},
        {"sni", "Sniper",     1.0f,  {70, 140},  {8, 30},  {5, 9}, {1, 4},  {1, 5},  {101, 111}, {2, 0, 2}, {"magnet", "assist"},    {"aimbot", "wallhack"},    {5, 9},     {0, 2},    "Snipers prefer long range, but are vulnerable up close."},
        {"nin", "Ninja",      0.95f, {75, 150},  {13, 40}, {2, 6}, {5, 9},  {3, 7},  {61, 71},   {2, 1, 2}, {"stealth", "dodge"},    {"shuriken", "smoke"},     {10, 6},    {2, 0},    "Ninjas move quickly and take out singled enemies with ease."},
        {"med", "Medic",      0.95f, {90, 195},  {3, 12},  {4, 8}, {1, 5},  {1, 4},  {1, 11},    {0, 1, 0}, {"aura", "love"},        {"armor", "heal"},         {7, 3},     {1, 0},    "Medics keep their team alive through heals and buffs."},
        {"gun", "Gunslinger", 0.95f, {80, 160},  {18, 50}, {1, 4}, {4, 8},  {4, 8},  {41, 51},   {0, 2, 0}, {"gunplay", "inspire"},  {"critboost", "rofboost"}, {8, 7, 10}, {0, 1},    "Gunslingers are pistol enthusiasts that boost team effectiveness."},
        {"akq", "Knight",     0.9f,  {115, 255}, {0, 0},   {1, 1}, {5, 10}, {5, 10}, {41, 51},   {0, 2, 0}, {"gunplay", "inspire"},  {"critboost", "rofboost"}, {7, 10},    {2},       "The Knight is an excellent melee specialist. However he doesn't know how to use ranged weapons..."},
    };
    // clang-format on
    for (const ClassRow& row : rows) {
        // The order differs from ClassRow: traits and killstreaks come before frames and
        // perkKinds. Many neighbours share the type tag2, so two swapped arguments would still
        // compile.
        addItem(row.key, row.name, row.scale, row.health, row.crit, row.aim, row.mobile, row.aggro, row.traits,
                row.killstreaks, row.frames, row.perkKinds, row.primaryTypes, row.secondaryTypes, row.description);
    }
}

void Stats_Classes::addItem(const std::string& key, const std::string& name, float scale, const tag2& health,
                            const tag2& crit, const tag2& aim, const tag2& mobile, const tag2& aggro,
                            const tagStr2& traits, const tagStr2& killstreaks, const tag2& frames,
                            const tag2& perkKinds, const tag2& primaryTypes, const tag2& secondaryTypes,
                            const std::string& description) {
    auto row = std::make_unique<Stats_Classes>();
    row->key = key;
    row->name = name;
    row->scale = scale;
    row->health = health;
    row->crit = crit;
    row->aim = aim;
    row->mobile = mobile;
    row->aggro = aggro;
    row->frames = frames;
    row->perkKinds = perkKinds;
    row->traits = traits;
    row->killstreaks = killstreaks;
    row->primaryTypes = primaryTypes;
    row->secondaryTypes = secondaryTypes;
    row->description = description;
    // Taken before the push, when the size equals the position the row is about to get.
    row->index = static_cast<int>(itemAr.size());
    itemAr.push_back(std::move(row));
}

// Gives null for an unknown key, which lets getStat tell a missing class from a real one;
// getItemOb replaces the null with the first row.
const Stats_Classes* Stats_Classes::findRow(const std::string& key) {
    for (const auto& row : itemAr) {
        if (row->key == key) return row.get();
    }
    return nullptr;
}

const Stats_Classes* Stats_Classes::firstRow() {
    // Fills an empty table on demand, since front() on an empty vector is undefined.
    if (itemAr.empty()) Init();
    return itemAr.front().get();
}

const Stats_Classes* Stats_Classes::getItemOb(const std::string& key) {
    const Stats_Classes* row = findRow(key);
    return row ? row : firstRow();
}

const Stats_Classes* Stats_Classes::getItemAt(int index) {
    // An id beyond the table, or a negative one, gives the first row, "eng".
    if (index < 0 || index >= static_cast<int>(itemAr.size())) return firstRow();
    return itemAr[static_cast<std::size_t>(index)].get();
}

float Stats_Classes::getStat(int level, const std::string& classKey, const std::string& statName) {
    const Stats_Classes* row = findRow(classKey);
    const tag2* pair = row ? statPair(*row, statName) : nullptr;
    // Either an unknown class or an unknown stat name ends here with 0.
    if (!pair) return 0;
    // For the health of "jug" the two ends passed are 130 and 300, with the level measured against
    // maxLvl.
    return UT::getLinearRange(static_cast<float>(level), static_cast<float>(Stats_Misc::maxLvl),
                              static_cast<float>((*pair)[0]), static_cast<float>((*pair)[1]));
}

// Takes no class: every class shares the same range of 75 to 150.
float Stats_Classes::getArmor(int level) {
    return UT::getLinearRange(static_cast<float>(level), static_cast<float>(Stats_Misc::maxLvl), kArmourLow,
                              kArmourHigh);
}

int Stats_Classes::getUnitExp(int level) {
    // The fraction is cut off: level 3 gives 8.2, returned as 8.
    return truncToInt(4 + 1.4 * level);
}

int Stats_Classes::getNextExp(int level) {
    // Squared in 64 bits because a level of 50000 already gives 2500000000, too large for a 32-bit
    // int. Level 3 gives 80.5, returned as 80.
    const auto square = static_cast<long long>(level) * level;
    return truncToInt(40 + 4.5 * static_cast<double>(square));
}

int Stats_Classes::defaultType(const std::string& classKey, const std::string& slot) {
    const Stats_Classes* row = getItemOb(classKey);
    // The first type listed in a row is the default, so the order inside the braces matters: "eli"
    // with {10, 9} starts with type 10. Any slot name other than "primary" counts as secondary.
    return slot == kPrimarySlot ? row->primaryTypes[0] : row->secondaryTypes[0];
}

std::unique_ptr<GunInfo> Stats_Classes::getDefaultWeapon(const std::string& classKey, const std::string& slot) {
    const Stats_Guns* gun = Stats_Guns::getTypeAr(defaultType(classKey, slot));
    // Level 1 and rarity 0, with the stats computed at once. The caller owns the gun.
    return std::make_unique<GunInfo>(gun->name, 1, 0, true);
}

std::unique_ptr<GunInfo> Stats_Classes::getRandomWeapon(const std::string& classKey, const std::string& slot,
                                                        std::span<const int> rarityWeights) {
    const Stats_Guns* gun = Stats_Guns::getRandomFromType(defaultType(classKey, slot));
    int rarity = 0;
    if (!rarityWeights.empty()) {
        const int pick = UT::irand(0, static_cast<int>(rarityWeights.size()) - 1);
        // The list holds rarities, not weights by position: a place is drawn and its value is
        // used. In {0, 0, 0, 1} three of the four places give rarity 0. An empty list leaves it at
        // 0.
        rarity = rarityWeights[static_cast<std::size_t>(pick)];
    }
    return std::make_unique<GunInfo>(gun->name, 1, rarity, true);
}

std::string Stats_Classes::conditionAnimation(int condition) {
    for (const ConditionLook& look : kConditionLooks)
        if (condition <= look.highest) return look.animation;
    // Above the last band there is no condition animation; unlike setActiveStatus, this does not
    // fall back to the idle one.
    return "";
}

std::string Stats_Classes::setActiveStatus(engine::Label* label, const UnitInfo& hero) {
    for (const ConditionLook& look : kConditionLooks) {
        // A condition of 150 passes over the first band and stops at the second, giving "tired".
        // The label is optional, and the animation name is returned either way.
        if (hero.condition > look.highest) continue;
        if (label) {
            label->setString(UT::getConfStr("word", look.wordKey));
            label->setColor(look.colour);
        }
        return look.animation;
    }
    // Above 300 the old word is cleared, but the label keeps its last colour.
    if (label) label->setString("");
    return idleAnimation(hero);
}

std::string Stats_Classes::setActiveStatus(engine::Label* label, const UnitInfo& hero,
                                           engine::skeleton::Armature* armature) {
    std::string animation = setActiveStatus(label, hero);
    // Plays whichever name the other overload chose, so the armature and the label agree. A null
    // armature only skips the playing.
    if (armature) armature->getAnimation()->play(animation);
    return animation;
}
