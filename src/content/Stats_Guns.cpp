/*
 * Builds the gun table and turns its rows into guns scaled to a level and rarity. addItem merges a
 * table line with base and type defaults, stores the row in itemAr and indexes it by type in
 * typeAr and impactAr; the lookups then read these shared tables. Owned guns get a separate copy,
 * adjusted by override record, rarity and level in that order, so the rows stay unchanged. The
 * upgrade functions work on a GunInfo, changing its modification bits and having its stats
 * recomputed.
 */
#include "content/Stats_Guns.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "content/GunInfo.h"
#include "content/Stats_Misc.h"
#include "core/Math2.h"
#include "core/UT.h"

std::vector<std::unique_ptr<const Stats_Guns>> Stats_Guns::itemAr;
// Holds plain pointers to rows owned by itemAr, so the two must be reset together.
std::vector<std::vector<const Stats_Guns*>> Stats_Guns::typeAr;
std::vector<int> Stats_Guns::impactAr;

namespace {

// What addItem gives a row of each weapon type before its own values; the
// last entry (type 11) is also the base of every row.
struct TypeDefaults {
    float knockback;
    float dismemberChance;
    float splashRadius;
    float splashFactor;
    const char* muzzleEffect;
    const char* hitEffect;
    const char* casing;
    const char* legPose;
    // One animation name that setTypeDefaults copies to idle, fire and reload alike.
    const char* armAnimation;
    const char* bodyIdle;
    float aimReach;
    int gunHeight;
};

// clang-format off
constexpr std::array<TypeDefaults, Stats_Guns::typeCount + 1> kTypeDefaults{{
    {3,  0.01f, 0,   0,    "smoke",    "bulletspark",    "pistol",  "legup1", "pistol",  "idle",            0,   55},
    {3,  0.01f, 0,   0,    "smoke",    "bulletspark",    "pistol",  "body",   "smg",     "idle",            120, 55},
    {10, 0.1f,  30,  1,    "",         "bulletspark",    "",        "legup1", "knife",   "idle",            0,   40},
    {5,  0.01f, 0,   0,    "smoke",    "bulletspark",    "pistol",  "body",   "rifle",   "idle",            120, 40},
    {3,  0.01f, 0,   0,    "smoke",    "bulletspark",    "pistol",  "legup1", "pistol2", "idle_akimbo",     0,   40},
    {15, 0.1f,  0,   0,    "bigsmoke", "bulletspark",    "sniper",  "body",   "sniper",  "idle",            200, 50},
    {15, 0.1f,  0,   0,    "smoke",    "bulletspark",    "shotgun", "body",   "shotgun", "idle",            0,   40},
    {7,  0,     0,   0,    "smoke",    "bulletspark",    "pistol",  "body",   "heavy",   "idle_undermount", 120, 40},
    {25, 0.25f, 100, 0.7f, "bigsmoke", "explosionSmall", "rocket",  "body",   "rocket",  "idle_launcher",   200, 40},
    {1,  0,     75,  0.8f, "",         "",               "",        "body",   "thrower", "idle_undermount", 0,   40},
    {5,  0.01f, 0,   0,    "beam",     "laserhit",       "",        "body",   "rifle",   "idle_undermount", 0,   40},
    {3,  0,     0,   0,    "smoke",    "bulletspark",    "pistol",  "body",   "",        "idle",            0,   40},
}};
// clang-format on

constexpr int kPistols = 0;
constexpr int kSmgs = 1;
constexpr int kBlades = 2;
constexpr int kShotguns = 6;
constexpr int kExplosives = 8;
constexpr int kElementals = 9;
constexpr int kExperimentals = 10;

// Modifications are numbered 1 to 5, not from 0, as the orders below show.
constexpr int kModCount = 5;
using ModOrder = std::array<int, kModCount>;

// Truncates toward zero; values beyond int saturate instead of overflowing.
int truncToInt(double value) {
    // NaN has to be caught first: it fails both comparisons below, and casting it to int is
    // undefined.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Rarities 0 and 3, and values outside 0..5, leave the stats unscaled.
double rarityFactor(int rarity) {
    switch (rarity) {
    case 1: return 0.8;
    case 2: return 0.9;
    case 4: return 1.1;
    case 5: return 1.3;
    default: return 1.0;
    }
}

float levelFactor(int level, float to) {
    return UT::getLinearRange(static_cast<float>(level), static_cast<float>(Stats_Misc::maxLvl), 1.0f, to);
}

// How a record value replaces a row field: only when it is not 0 or empty.
void overrideField(const std::string& value, std::string& field) {
    // An empty or zero value means "not given", so a record cannot clear a field of the row.
    if (!value.empty()) field = value;
}

void overrideField(float value, float& field) {
    if (value != 0) field = value;
}

void overrideField(int value, int& field) {
    if (value != 0) field = value;
}

// A number for a whole-number field drops its fraction.
void overrideField(float value, int& field) {
    // The zero test comes before truncation: 2.7 stores 2, and 0.5 counts as given but stores 0.
    if (value != 0) field = truncToInt(value);
}

// Chosen when the row field is a bool. A record can switch a flag on, with negative numbers too,
// but cannot switch it off.
template <class Value>
void overrideField(Value value, bool& flag) {
    if (value != 0) flag = true;
}

// Upgrading fills the middle mods first, downgrading takes the outer ones.
ModOrder upgradeOrder() {
    // Both draws are made before the list is built, whichever mods the gun has. Two low draws give
    // 4, 3, 2, 5, 1; two high ones give 3, 4, 2, 1, 5.
    const bool fourFirst = Math2::random0_1() < 0.6f;
    const bool fiveFirst = Math2::random0_1() < 0.6f;
    return {fourFirst ? 4 : 3, fourFirst ? 3 : 4, 2, fiveFirst ? 5 : 1, fiveFirst ? 1 : 5};
}

ModOrder downgradeOrder() {
    const bool oneFirst = Math2::random0_1() < 0.6f;
    const bool threeFirst = Math2::random0_1() < 0.6f;
    return {oneFirst ? 1 : 5, oneFirst ? 5 : 1, 2, threeFirst ? 3 : 4, threeFirst ? 4 : 3};
}

void applyRarity(Stats_Guns& copy, int rarity) {
    // The bonus record goes in before the factor, so the values it sets are scaled by 1.3 as well.
    // A range of 45 then becomes 58.5 and is stored as 58.
    if (rarity == 5) Stats_Guns::checkExtraPre(copy.bonus, copy);
    const double factor = rarityFactor(rarity);
    if (factor != 1.0) {
        copy.damage = static_cast<float>(copy.damage * factor);
        copy.range = truncToInt(copy.range * factor);
        copy.accuracy = static_cast<float>(copy.accuracy * factor);
        copy.rateOfFire = static_cast<float>(copy.rateOfFire * factor);
        copy.price = truncToInt(copy.price * factor);
    }
    if (rarity == 5) copy.altName = copy.nickname;
}

void applyLevel(Stats_Guns& copy, int level) {
    constexpr float kMaxRate = 10;
    constexpr float kMaxAccuracy = 99;
    copy.price = truncToInt(static_cast<float>(copy.price) * levelFactor(level, 5));
    copy.rateOfFire *= levelFactor(level, 1.2f);
    copy.clipSize = truncToInt(static_cast<float>(copy.clipSize) * levelFactor(level, 1.3f));
    copy.accuracy *= levelFactor(level, 1.2f);
    // The caps come after scaling and keep the values derived in scaledCopy positive: a rate of 10
    // gives a fire delay of 1.2, and an accuracy of 99 gives a spread of about 0.1.
    copy.rateOfFire = std::min(copy.rateOfFire, kMaxRate);
    copy.accuracy = std::min(copy.accuracy, kMaxAccuracy);
    copy.damage *= levelFactor(level, 2.5f);
}

// The order of steps matters, since each works on the result of the one before. An unknown name
// yields a scaled copy of row 0.
std::unique_ptr<Stats_Guns> scaledCopy(const std::string& name, int level, int rarity) {
    auto copy = Stats_Guns::clone(name);
    const auto maxLevel = static_cast<float>(Stats_Misc::maxLvl);
    // Table rows carry no price, so it must be set before the rarity and level factors multiply
    // it.
    copy->price = truncToInt(UT::getCurvedRange(static_cast<float>(level), maxLevel, 70, 1000));
    copy->rarity = rarity;
    Stats_Guns::checkExtraPre(copy->pre, *copy);
    applyRarity(*copy, rarity);
    applyLevel(*copy, level);
    // Keeps the whole damage before it is split: 100 with 5 pellets leaves fullDamage 100 and
    // damage 20. Zero pellets means no split and avoids a division by zero.
    copy->fullDamage = copy->damage;
    if (copy->pellets != 0) copy->damage = copy->damage / static_cast<float>(copy->pellets);
    copy->spread = 10 - copy->accuracy * 0.1f;
    // A higher rate gives a shorter delay: rate 5 gives 5.2 * 2 + 0.8 = 11.2 ticks.
    copy->fireDelay = (10 - copy->rateOfFire + 0.2f) * 2 + 0.8f;
    return copy;
}

} // namespace

int Stats_Guns::Init() {
    // Destroys the old rows, so pointers from earlier lookups become invalid. Copies made by clone
    // are independent and survive.
    itemAr.clear();
    typeAr.assign(typeCount, {});
    impactAr.assign(typeCount, 0);
    addTableRows();
    return 1;
}

void Stats_Guns::addItem(TableRow line) {
    Stats_Guns row;
    row.name = line.name;
    row.nameCopy = line.name;
    row.altName = line.altName.empty() ? line.name : line.altName;
    row.nickname = std::move(line.nickname);
    row.type = line.type;
    row.damage = line.damage;
    row.clipSize = line.clipSize;
    row.range = line.range;
    row.accuracy = line.accuracy;
    row.rateOfFire = line.rateOfFire;
    row.muzzleAcross = static_cast<float>(line.muzzleAcross);
    row.muzzleDown = static_cast<float>(-line.muzzleDown);
    row.shotParams = line.shotParams;
    row.pre = std::move(line.pre);
    row.description = std::move(line.description);
    row.bonus = std::move(line.bonus);
    row.bonusDescription = std::move(line.bonusDescription);
    row.fireSound = std::move(line.fireSound);
    row.bulletKind = line.bulletKind;
    // The type defaults must follow the base defaults, because blades replace the selfDamageFactor
    // of 1 set here with 0. Both need row.type to be filled already.
    row.setBaseDefaults();
    row.setTypeDefaults();
    row.fireMode = 1;
    // Taken before the row is appended, so it equals the row's position in itemAr.
    row.index = static_cast<int>(itemAr.size());

    // Lets addItem work without a prior Init; the type lists would otherwise have no entry to
    // append to.
    if (typeAr.size() != typeCount) {
        typeAr.assign(typeCount, {});
        impactAr.assign(typeCount, 0);
    }
    // Rows live on the heap, so when itemAr grows only the owning pointers move and the addresses
    // kept in typeAr stay valid.
    const Stats_Guns& stored = *itemAr.emplace_back(std::make_unique<const Stats_Guns>(std::move(row)));
    const int type = stored.type;
    // Special rows can be found by name or id but enter no type list and no damage maximum.
    if (type < 0 || type >= typeCount) return;
    typeAr[type].push_back(&stored);
    // Damages of 30, 42.7 and 41 leave 42 here.
    if (stored.damage > static_cast<float>(impactAr[type])) impactAr[type] = truncToInt(stored.damage);
}

void Stats_Guns::setBaseDefaults() {
    spareClips = 2;
    spread = 1.0f;
    spreadGrowth = 0.3f;
    ammoPerShot = 1.0f;
    burstLength = 3;
    selfDamageFactor = 1.0f;
    fireMode = 1;
}

void Stats_Guns::setTypeDefaults() {
    // A type outside 0..10 reads the last entry, so the index stays within the array.
    const bool listed = type >= 0 && type < typeCount;
    const TypeDefaults& d = kTypeDefaults[listed ? type : specialType];
    knockback = d.knockback;
    dismemberChance = d.dismemberChance;
    splashRadius = d.splashRadius;
    splashFactor = d.splashFactor;
    muzzleEffect = d.muzzleEffect;
    hitEffect = d.hitEffect;
    casing = d.casing;
    legPose = d.legPose;
    armIdle = armFire = armReload = d.armAnimation;
    bodyIdle = d.bodyIdle;
    aimReach = d.aimReach;
    gunHeight = d.gunHeight;

    // These flags and exceptions depend on the type alone; pellets and impactSound are written
    // just for the types named.
    endlessReserve = type == kPistols || type == kSmgs;
    if (type == kBlades) selfDamageFactor = 0;
    if (type == kShotguns) pellets = 5;
    if (type == kExplosives) impactSound = "S_rocketExplode";
    singleMagazine = type == kElementals || type == kExperimentals;
}

const Stats_Guns* Stats_Guns::firstRow() {
    // Builds the table on first need. The lookup that triggered the build still answers row 0, so
    // call Init before searching for a particular gun.
    if (itemAr.empty()) Init();
    return itemAr.front().get();
}

const Stats_Guns* Stats_Guns::getItemOb(const std::string& name) {
    // Compares exact names in table order; with duplicate names the earlier row wins.
    for (const auto& row : itemAr) {
        if (row->name == name) return row.get();
    }
    return firstRow();
}

const Stats_Guns* Stats_Guns::getItemAt(int index) {
    if (index < 0 || index >= static_cast<int>(itemAr.size())) return firstRow();
    return itemAr[static_cast<size_t>(index)].get();
}

const Stats_Guns* Stats_Guns::getTypeAr(int type) {
    return getFocusFromType(type, 0);
}

// Counts from 0 within the type. A negative n or one past the last gun answers row 0 of the whole
// table, which may be of another type.
const Stats_Guns* Stats_Guns::getFocusFromType(int type, int n) {
    int seen = 0;
    for (const auto& row : itemAr) {
        if (row->type != type) continue;
        if (seen == n) return row.get();
        ++seen;
    }
    return firstRow();
}

const Stats_Guns* Stats_Guns::getRandomFromType(int type) {
    const auto count =
        std::count_if(itemAr.begin(), itemAr.end(), [type](const auto& row) { return row->type == type; });
    // With 4 guns, a draw of 2.6 picks the third. A type without guns, or a draw equal to the
    // count, ends in the row 0 fallback.
    const float x = UT::rand(0, static_cast<float>(count));
    return getFocusFromType(type, truncToInt(x));
}

std::string Stats_Guns::getRandomGunId(int type, std::span<const int> builtBlueprints) {
    if (type == -1) {
        if (builtBlueprints.empty()) return firstRow()->name;
        // Picks a place in the list, so an id listed twice is twice as likely. An id outside the
        // table becomes row 0 through getItemAt.
        const int pick = UT::irand(0, static_cast<int>(builtBlueprints.size()) - 1);
        return getItemAt(builtBlueprints[static_cast<size_t>(pick)])->name;
    }
    if (type < 0 || type >= typeCount || typeAr.size() != typeCount) return firstRow()->name;

    const auto& rows = typeAr[static_cast<size_t>(type)];
    const auto isBuilt = [builtBlueprints](const Stats_Guns* row) {
        return std::find(builtBlueprints.begin(), builtBlueprints.end(), row->index) != builtBlueprints.end();
    };
    // Searched before drawing, for two reasons: without a built gun the loop could never succeed,
    // and the result is the answer if all draws miss.
    const auto firstBuilt = std::find_if(rows.begin(), rows.end(), isBuilt);
    if (firstBuilt == rows.end()) return getTypeAr(type)->name;
    // Draws from all guns of the type and rejects those not built, which gives the built ones
    // equal odds. With 1 of 10 built, 100 draws all miss about once in 38,000 calls.
    for (int draw = 0; draw < maxGunIdDraws; ++draw) {
        const Stats_Guns* row = rows[static_cast<size_t>(UT::irand(0, static_cast<int>(rows.size()) - 1))];
        if (isBuilt(row)) return row->name;
    }
    return (*firstBuilt)->name;
}

std::unique_ptr<Stats_Guns> Stats_Guns::cloneStats(const Stats_Guns& row) {
    return std::make_unique<Stats_Guns>(row);
}

std::unique_ptr<Stats_Guns> Stats_Guns::clone(const std::string& name) {
    return cloneStats(*getItemOb(name));
}

std::unique_ptr<Stats_Guns> Stats_Guns::getStatsAtLevel(const std::string& name, int level) {
    auto copy = clone(name);
    // Scales damage alone; override records, rarity, price and the pellet split are not applied,
    // unlike in setGunInfoStats.
    copy->damage *= getDamageAtLevel(name, level);
    return copy;
}

float Stats_Guns::getDamageAtLevel([[maybe_unused]] const std::string& name, int level) {
    return levelFactor(level, 2.5f);
}

void Stats_Guns::checkExtraPre(const TStructExtra& record, Stats_Guns& row) {
// GUN_EXTRA_FIELDS expands once per field: those marked Row become an overrideField call, those
// marked Own expand to nothing. A Row field needs the same name in the record and in Stats_Guns,
// and the type of the row field selects the overload.
#define GUN_EXTRA_APPLY_Row(name) overrideField(record.name, row.name);
#define GUN_EXTRA_APPLY_Own(name)
#define GUN_EXTRA_APPLY(type, name, use) GUN_EXTRA_APPLY_##use(name)
    GUN_EXTRA_FIELDS(GUN_EXTRA_APPLY)
#undef GUN_EXTRA_APPLY
#undef GUN_EXTRA_APPLY_Own
#undef GUN_EXTRA_APPLY_Row
}

void Stats_Guns::setGunInfoStats(GunInfo& gun) {
    gun.stats = scaledCopy(gun.name, gun.level, gun.rarity);
    // Records the level the copy was scaled for; a later change of level does not update the copy
    // by itself.
    gun.statsLevel = gun.level;
}

int Stats_Guns::getUpgradeCost(const GunInfo& gun) {
    // A missing copy is computed for its price and then dropped; the gun itself stays unchanged.
    const std::int64_t price = gun.stats ? gun.stats->price : scaledCopy(gun.name, gun.level, gun.rarity)->price;
    // The division drops its fraction before the multiplication: price 100 gives 900 / 29 = 31, so
    // level 1 costs 500 and level 10 costs 500 + 31 * 9 = 779. 64-bit arithmetic keeps the
    // products from overflowing before the clamp.
    const std::int64_t cost = 5 * price + ((9 * price) / 29) * (static_cast<std::int64_t>(gun.level) - 1);
    return static_cast<int>(std::clamp<std::int64_t>(cost, INT_MIN, INT_MAX));
}

float Stats_Guns::getUpgradeChance(int step) {
    constexpr std::array<float, 5> kChances{0.9f, 0.85f, 0.75f, 0.6f, 0.4f};
    // A chance of 0 makes the attempt fail at any step outside 0..4.
    if (step < 0 || step >= static_cast<int>(kChances.size())) return 0;
    return kChances[static_cast<size_t>(step)];
}

int Stats_Guns::upgradeGun(GunInfo& gun) {
    const float u = Math2::random0_1();
    if (u < getUpgradeChance(gun.upgradeStep)) {
        for (const int mod : upgradeOrder()) {
            // Takes the first mod in the order that the gun lacks. The bit is set before setStats
            // is called.
            if (gun.hasMod(mod)) continue;
            gun.modBits |= UT::intToBit(mod);
            gun.setStats();
            return 1;
        }
        // A gun with all five mods still counts as a success, though nothing changes.
        return 1;
    }
    // A failed attempt may also cost a mod: at step 4 the chance is about 0.6 * 0.3 = 0.18. A gun
    // without mods loses nothing, and the answer is 0 either way, so callers cannot tell a loss
    // from the result.
    if (Math2::random0_1() < 0.3f) {
        for (const int mod : downgradeOrder()) {
            if (!gun.hasMod(mod)) continue;
            gun.modBits &= ~UT::intToBit(mod);
            gun.setStats();
            return 0;
        }
    }
    return 0;
}
