/*
 * Keeps squad and store state in statics, stocks the store with random guns and packs a squad into
 * a text code and back. Store rows take their gun type from a shuffled bag and their rarity from a
 * weight list filled by Init, which has to come first because an empty list draws rarity 0. For
 * squad codes, cc and cc2 turn values into bytes and back while adding them to the shared
 * squadCodeTot, so both directions zero it before the hero values and derive or compare the check
 * digits from it afterwards.
 */
#include "core/SD.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "core/gVar.h"

namespace {

constexpr int kTypeCount = Stats_Guns::typeCount;
constexpr int kLevelSpread = 4;
// Below this many open stages the store offers no "SMAWG".
constexpr int kStagesForSmawg = 15;
constexpr const char* kSmawg = "SMAWG";
constexpr const char* kSmawgStandIn = "Five Seven";

// Value 0 becomes byte 36, "$", and the highest value, 219, becomes byte 255, so each value fits
// one byte.
constexpr int kCodeOffset = 36;
constexpr int kCodeMaxValue = 255 - kCodeOffset;
constexpr int kCheckDigits = 4;
constexpr int kCheckModulus = 10000;
// Value 57 encodes as this same character, so it can also occur inside a code. The reader
// therefore goes by length and looks for it only in last place.
constexpr char kCodeEnd = ']';
// "<" is swapped for "!" so a code can sit in markup; no value encodes as "!".
constexpr char kCodeUnsafe = '<';
constexpr char kCodeSafe = '!';
constexpr const char* kPrimaryHand = "primary";
constexpr const char* kSecondaryHand = "secondary";

struct Weight {
    int count;
    int value;
};

// Writes each value out count times, so a plain index draw is weighted: {2, 7} adds two sevens.
std::vector<int> weightList(std::initializer_list<Weight> weights) {
    std::vector<int> list;
    for (const Weight& weight : weights) list.insert(list.end(), static_cast<std::size_t>(weight.count), weight.value);
    return list;
}

// The prefix, one byte for the number of heroes and the four check digits.
std::size_t headerLength() {
    return std::char_traits<char>::length(SD::squadCodePrefix) + 1 + kCheckDigits;
}

std::size_t codeLength(int heroes) {
    return headerLength() + static_cast<std::size_t>(heroes * SD::squadCodeHeroLength) + 1;
}

// The gun of a hand, or the class default when the hand is empty.
GunInfo::SavedForm handGun(const UnitInfo& hero, const std::unique_ptr<GunInfo>& gun, const char* hand) {
    if (gun) return gun->toSaved();
    return Stats_Classes::getDefaultWeapon(hero.classKey, hand)->toSaved();
}

// A perk key read from a code; the "none" row stands for no key.
std::string optionalKey(const Stats_Perks* row) {
    return row == Stats_Perks::getItemOb("none") ? std::string() : row->key;
}

} // namespace

int SD::curStage = 0;
int SD::curDiff = 1;
std::vector<int> SD::squad;
float SD::soloTired = 1;
std::vector<std::unique_ptr<GunInfo>> SD::mapItem;
bool SD::justHired = false;
std::vector<int> SD::bpClasses;
int SD::graphPart = 2;
std::vector<int> SD::randRarity;
std::vector<int> SD::randAiRarity;
std::vector<int> SD::randStoreRarity;
std::vector<int> SD::randHighRarity;
std::vector<std::unique_ptr<GunInfo>> SD::storeItems;
std::vector<int> SD::storeOrder;
std::string SD::squadCode;
int SD::squadCodeTot = 0;

void SD::Init() {
    mapItem.clear();
    graphPart = 2;
    justHired = false;
    bpClasses.push_back(0);
    curDiff = 1;
    // 59 entries in all: 30 are 1, 23 are 2 (13 and 10), five are 3 and one is 4.
    randRarity = weightList({{13, 2}, {30, 1}, {10, 2}, {5, 3}, {1, 4}});
    randAiRarity = weightList({{16, 2}, {8, 3}, {4, 4}, {3, 5}});
    randStoreRarity = weightList({{9, 2}, {25, 1}, {12, 2}, {7, 3}, {2, 4}});
    randHighRarity = weightList({{8, 2}, {20, 3}, {2, 4}});
    loadGame();
}

int SD::drawRarity(const std::vector<int>& weights) {
    if (weights.empty()) return 0;
    return weights[static_cast<std::size_t>(UT::irand(0, static_cast<int>(weights.size()) - 1))];
}

int SD::getHighestLevel() {
    int top = 0;
    for (const auto& hero : gVar::heroes) {
        if (hero) top = std::max(top, hero->level);
    }
    return top;
}

// ---- the store ----
void SD::addStoreBag() {
    // Appends without clearing, so the bag must be empty here or types would be in it twice.
    for (int type = 0; type < kTypeCount; ++type) storeOrder.push_back(type);
    shuffleStoreOrder();
}

// The C library's generator, so one seed fixes the order.
void SD::shuffleStoreOrder() {
    for (std::size_t p = 1; p < storeOrder.size(); ++p) {
        // Each position swaps with one from 0 to p, itself included, which is why the modulus is p
        // + 1.
        std::swap(storeOrder[p], storeOrder[static_cast<std::size_t>(lrand48()) % (p + 1)]);
    }
}

void SD::createStore() {
    storeItems.clear();
    createStoreRow(storeSize);
}

// With a full store the two oldest rows make way for two new ones.
void SD::nextStoreRow() {
    if (storeItems.size() < storeSize) {
        createStoreRow(storeSize - static_cast<int>(storeItems.size()));
        return;
    }
    // New rows are inserted at the front, so cutting the end drops the oldest ones, and their guns
    // are freed with them.
    storeItems.resize(storeSize - 2);
    createStoreRow(2);
}

void SD::createStoreRow(int count) {
    const int top = getHighestLevel();
    for (int row = 0; row < count; ++row) storeItems.insert(storeItems.begin(), makeStoreRow(top));
    gVar::storeItem2LoadLocal();
}

// The bag's last type; taking the only one left refills the bag, so each
// type comes once per bag.
int SD::takeStoreType() {
    if (storeOrder.empty()) addStoreBag();
    // Read before any refill, which puts a new order in the list. Since the new bag is shuffled
    // independently, its first type can equal the one just taken.
    const int type = storeOrder.back();
    if (storeOrder.size() == 1) {
        storeOrder.clear();
        addStoreBag();
    } else {
        storeOrder.pop_back();
    }
    return type;
}

std::unique_ptr<GunInfo> SD::makeStoreRow(int topLevel) {
    const int type = takeStoreType();
    // With a top level of 10 the draw runs from 6 to 10; with 2 it runs from -2 to 2, and anything
    // below 1 becomes 1.
    const int level = std::max(UT::irand(topLevel - kLevelSpread, topLevel), 1);
    std::string name = Stats_Guns::getRandomGunId(type, gVar::builtBlueprints());
    if (gVar::getStageSize() < kStagesForSmawg && name == kSmawg) name = kSmawgStandIn;
    const int rarity = drawRarity(randStoreRarity);
    return std::make_unique<GunInfo>(name, level, rarity, true);
}

// ---- squad codes ----
std::string SD::cc(int value, bool count) {
    const int clamped = std::clamp(value, 0, kCodeMaxValue);
    // The clamped value is added, not the one passed in, because the reader sums what the bytes
    // hold: 300 is written as 219 and has to count as 219.
    if (count) squadCodeTot += clamped;
    return std::string(1, static_cast<char>(static_cast<unsigned char>(clamped + kCodeOffset)));
}

int SD::cc2(const std::string& text, std::size_t pos, bool count) {
    // Read as unsigned because bytes above 127 would turn negative where char is signed. The at
    // call throws past the end of the text, so callers check the length first.
    const int value = static_cast<unsigned char>(text.at(pos)) - kCodeOffset;
    if (count) squadCodeTot += value;
    return value;
}

std::string SD::heroCode(const UnitInfo& hero) {
    const GunInfo::SavedForm primary = handGun(hero, hero.primary, kPrimaryHand);
    const GunInfo::SavedForm secondary = handGun(hero, hero.secondary, kSecondaryHand);
    // The order is the code's format: readHero takes the values back by position. A new value
    // needs the same place in both and a matching squadCodeHeroLength, or existing codes no longer
    // read.
    const int values[squadCodeHeroLength] = {
        Stats_Classes::getItemOb(hero.classKey)->index,
        hero.level,
        Stats_Perks::getItemOb(hero.flaw)->index,
        Stats_Perks::getItemOb(hero.killstreak)->index,
        hero.getEquippedPerk(0)->index,
        hero.getEquippedPerk(1)->index,
        hero.getEquippedPerk(2)->index,
        primary.id,
        primary.level,
        primary.rarity,
        secondary.id,
        secondary.level,
        secondary.rarity,
        Stats_Perks::getItemOb(hero.attachment)->index,
        Stats_Perks::getItemOb(hero.equipment)->index,
        hero.lookNumbers[0],
        hero.lookNumbers[1],
        hero.lookNumbers[2],
        hero.lookNumbers[3],
        hero.frameA / 10,
        hero.frameA % 10,
        hero.frameB / 10,
        hero.frameB % 10,
    };
    std::string code;
    for (const int value : values) code += cc(value, true);
    return code;
}

void SD::createSquadCode() {
    squadCodeTot = 0;
    std::string heroes;
    int count = 0;
    for (const int slot : squad) {
        // Slots out of range or without a hero are skipped, so the count written can be smaller
        // than the squad list.
        if (slot < 0 || slot >= gVar::heroCount || !gVar::heroes[static_cast<std::size_t>(slot)]) continue;
        heroes += heroCode(*gVar::heroes[static_cast<std::size_t>(slot)]);
        ++count;
    }
    // Neither the count nor the check digits go into the total, which covers hero values only. The
    // reader leaves them out in the same way.
    std::string code = squadCodePrefix + cc(count, false);
    int check = squadCodeTot % kCheckModulus;
    std::string digits;
    for (int digit = 0; digit < kCheckDigits; ++digit) {
        // Digits come off lowest first and go in at the front, padded with zeros: a total of 457
        // gives 0, 4, 5, 7, written as "$()+".
        digits.insert(0, cc(check % 10, false));
        check /= 10;
    }
    code += digits + heroes + kCodeEnd;
    // Value 24 encodes as "<" and leaves here as "!"; readSquadCode swaps it back before it looks
    // at anything else.
    std::replace(code.begin(), code.end(), kCodeUnsafe, kCodeSafe);
    squadCode = code;
}

// Expects a full hero's bytes at pos, which readSquadCode has made sure of through the length
// check. Its reads also build up the total that is compared afterwards.
std::unique_ptr<UnitInfo> SD::readHero(const std::string& text, std::size_t pos) {
    int values[squadCodeHeroLength];
    for (int i = 0; i < squadCodeHeroLength; ++i) values[i] = cc2(text, pos + static_cast<std::size_t>(i), true);
    auto hero = std::make_unique<UnitInfo>();
    hero->classKey = Stats_Classes::getItemAt(values[0])->key;
    hero->level = std::max(values[1], 1);
    hero->flaw = Stats_Perks::getItemAt(values[2])->key;
    hero->killstreak = Stats_Perks::getItemAt(values[3])->key;
    for (int tier = 0; tier < UnitInfo::tierCount; ++tier) {
        hero->perkTiers.emplace_back(Stats_Perks::getItemAt(values[4 + tier])->key, "", CPerks::choiceFirst);
    }
    // Rarities come from outside text, so they are brought into 0 to maxRarity before a gun is
    // built from them.
    hero->primary = GunInfo::fromSaved({values[7], values[8], std::clamp(values[9], 0, gVar::maxRarity)});
    hero->secondary = GunInfo::fromSaved({values[10], values[11], std::clamp(values[12], 0, gVar::maxRarity)});
    hero->attachment = optionalKey(Stats_Perks::getItemAt(values[13]));
    hero->equipment = optionalKey(Stats_Perks::getItemAt(values[14]));
    for (std::size_t look = 0; look < hero->lookNumbers.size(); ++look) hero->lookNumbers[look] = values[15 + look];
    // Undoes the split made by heroCode, where a frame of 345 is stored as 34 and 5 because one
    // byte holds no more than 219.
    hero->frameA = values[19] * 10 + values[20];
    hero->frameB = values[21] * 10 + values[22];
    hero->InitStats(1);
    return hero;
}

bool SD::readSquadCode(const std::string& text, std::vector<std::unique_ptr<UnitInfo>>& out) {
    std::string code = text;
    std::replace(code.begin(), code.end(), kCodeSafe, kCodeUnsafe);
    // The shortest length is tested first, so the count and the check digits can be read before
    // the exact length is known.
    if (code.size() < codeLength(0) || !code.starts_with(squadCodePrefix) || code.back() != kCodeEnd) return false;
    std::size_t pos = std::char_traits<char>::length(squadCodePrefix);
    const int count = cc2(code, pos++, false);
    if (!UT::between(static_cast<float>(count), 1, squadCodeMaxHeroes) || code.size() != codeLength(count)) {
        return false;
    }
    int check = 0;
    for (int digit = 0; digit < kCheckDigits; ++digit) check = check * 10 + cc2(code, pos++, false);
    squadCodeTot = 0;
    // Heroes are gathered here and moved to out only once the total matches, so a refused code
    // leaves the caller's list as it was.
    std::vector<std::unique_ptr<UnitInfo>> heroes;
    for (int hero = 0; hero < count; ++hero, pos += squadCodeHeroLength) heroes.push_back(readHero(code, pos));
    if (squadCodeTot % kCheckModulus != check) return false;
    out = std::move(heroes);
    return true;
}

// ---- hooks kept for callers: SD has no stored form of its own ----
int SD::checkDaily() {
    return 1;
}

void SD::newGame() {}

void SD::saveGame() {}

void SD::loadGame() {}
