/*
 * Builds a level-1 UnitInfo in two passes. The first takes the class row and random draws to fill
 * class, name, trait, flaw, killstreak, looks and frames. The second picks one builder by the
 * exact variant string, and that builder overwrites parts of the hero, adds perks and sometimes
 * weapons and gear, and ends with InitStats. Values the second pass replaces have still been drawn
 * in the first, so the shared random source moves on in the same way whichever builder follows.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "battle/MatchSettings.h"
#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/UT.h"

// Heroes the player does not own: random bots, campaign enemies, story
// heroes and the developers. Every draw goes through the shared random
// source in a fixed order, so the mission table's squads repeat per seed.

namespace {

constexpr const char* kDefaultClass = "eng";
constexpr int kBotNameChoices = 3;
constexpr int kExperimentalType = 10;
constexpr int kSpecialGunRarity = 3;
constexpr int kEliteDigits = 5;
constexpr std::array<int, kEliteDigits> kEliteFourthLook{2, 6, 5, 1, 3};

// Index int(UT::rand(0, count)), kept inside the list.
int drawIndex(std::size_t count) {
    const int drawn = static_cast<int>(UT::rand(0, static_cast<float>(count)));
    // Keeps the index valid should the draw land on count itself: with count 3, a draw of 3.0
    // becomes 2. The inner max gives an empty list the upper bound 0, because std::clamp needs a
    // high bound not below the low one. That 0 is no usable index, so callers must test for an
    // empty list themselves.
    return std::clamp(drawn, 0, std::max(static_cast<int>(count) - 1, 0));
}

std::string drawPair(const tagStr2& pair) {
    return drawIndex(2) == 0 ? pair.first : pair.second;
}

std::string drawKey(const Stats_Perks::List& list) {
    // Drawing before the empty check means an empty list still uses one random number, which keeps
    // later draws at their place in the sequence.
    const int pick = drawIndex(list.size());
    return list.empty() ? std::string() : list[static_cast<std::size_t>(pick)]->key;
}

bool isClassKey(const std::string& key) {
    const auto& keys = Stats_Classes::classesAll;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void setFrames(UnitInfo& hero, int first, int second) {
    hero.frameA = first;
    hero.frameB = second;
}

// Reads hero.classKey, so a builder that changes the class must do so before it asks for weapons.
std::unique_ptr<GunInfo> randomWeapon(const UnitInfo& hero, const std::string& slot) {
    return Stats_Classes::getRandomWeapon(hero.classKey, slot, SD::randAiRarity);
}

// Steps every hero shares: class, name, trait, flaw, killstreak, level and
// looks, drawn in this order.
std::unique_ptr<UnitInfo> baseHero(const std::string& classKey, const std::string& variant, const std::string& name) {
    auto hero = std::make_unique<UnitInfo>();
    hero->classKey = classKey.empty() ? kDefaultClass : classKey;
    // A variant that is itself a class key wins over the requested class. This has to come before
    // the row lookup below, which supplies the traits, killstreaks and frames.
    if (isClassKey(variant)) hero->classKey = variant;
    // The name is drawn even when the caller gives one, so passing a name does not shift the draws
    // after it. heroNames must hold at least three entries.
    hero->name = MatchSettings::heroNames[static_cast<std::size_t>(drawIndex(kBotNameChoices))];
    if (!name.empty()) hero->name = name;

    const Stats_Classes* row = Stats_Classes::getItemOb(hero->classKey);
    hero->trait = drawPair(row->traits);
    hero->flaw = drawKey(Stats_Perks::flawAr);
    hero->killstreak = drawPair(row->killstreaks);

    hero->level = 1;
    hero->exp = 0;
    hero->condition = UnitInfo::fullCondition;
    // Place 3 is drawn before 0, 1 and 2; sorting these lines would change the looks a seed
    // produces.
    hero->lookNumbers[3] = UT::irand(1, 6);
    hero->lookNumbers[0] = UT::irand(1, 3);
    hero->lookNumbers[1] = UT::irand(1, 8);
    hero->lookNumbers[2] = UT::irand(1, 12);
    // Both frames start at the class's first frame. A builder that switches the class later must
    // set them again, or they keep the frame of the earlier class.
    setFrames(*hero, row->frames[0], row->frames[0]);
    return hero;
}

// An enemy of a special variant: its class, trait and killstreak fixed,
// its name drawn from the villain names.
void makeEnemy(UnitInfo& hero, const char* classKey, const char* trait, const char* killstreak) {
    // Replaces the name even when the caller of newHero gave one. Flaw, looks and frames are left
    // as baseHero set them, so frames are the calling builder's job.
    hero.name = MatchSettings::getRandEvilName();
    hero.classKey = classKey;
    hero.trait = trait;
    // Null keeps the killstreak drawn from the row of the earlier class; makeElite passes null and
    // then draws its own.
    if (killstreak) hero.killstreak = killstreak;
}

const Stats_Classes& classRow(const UnitInfo& hero) {
    return *Stats_Classes::getItemOb(hero.classKey);
}

// Ending for heroes with random weapons. Perks are drawn first, then weapons, attachment and
// equipment; the order decides what a seed yields. InitStats comes last, when class, perks and
// gear are in place.
void tailA(UnitInfo& hero) {
    hero.RandomPerks();
    hero.primary = randomWeapon(hero, "primary");
    hero.secondary = randomWeapon(hero, "secondary");
    hero.attachment = drawKey(Stats_Perks::weapAr);
    hero.equipment = drawKey(Stats_Perks::armorAr);
    hero.InitStats(1);
}

// Ending for builders that have already set both weapons. Here attachment and equipment are drawn
// before the perks, the reverse of tailA, so merging the two would change the heroes of a given
// seed.
void tailB(UnitInfo& hero) {
    hero.attachment = drawKey(Stats_Perks::weapAr);
    hero.equipment = drawKey(Stats_Perks::armorAr);
    hero.RandomPerks();
    hero.InitStats(1);
}

// Both guns are fixed at level 1 and rarity 3, while perks, attachment and equipment stay random
// through tailB. The flaw and the first three look numbers remain those drawn by baseHero.
void makeDeveloper(UnitInfo& hero, const char* name, const char* classKey, const char* killstreak, int frame,
                   const char* primary, const char* secondary) {
    hero.name = name;
    hero.classKey = classKey;
    hero.trait = "bomb";
    hero.killstreak = killstreak;
    hero.lookNumbers[3] = 1;
    setFrames(hero, frame, frame);
    hero.primary = std::make_unique<GunInfo>(primary, 1, kSpecialGunRarity, true);
    hero.secondary = std::make_unique<GunInfo>(secondary, 1, kSpecialGunRarity, true);
    tailB(hero);
}

void makeElite(UnitInfo& hero, int digit) {
    makeEnemy(hero, "eli", "coating_", nullptr);
    // Drawn again because the one from baseHero may belong to another class; classRow now finds
    // the "eli" row.
    hero.killstreak = drawPair(classRow(hero).killstreaks);
    hero.lookNumbers[3] = kEliteFourthLook[static_cast<std::size_t>(digit)];
    setFrames(hero, classRow(hero).frames[1], classRow(hero).frames[1]);
    // The digit counts guns of type 10 in table order from 0, so "eEli2" gets the third one and
    // fourth look 5. With too few guns of that type the lookup answers row 0 of the gun table.
    const Stats_Guns* gun = Stats_Guns::getFocusFromType(kExperimentalType, digit);
    hero.primary = std::make_unique<GunInfo>(gun->name, 1, 0, true);
    hero.secondary = randomWeapon(hero, "secondary");
    tailB(hero);
}

// "eEli0" .. "eEli4" give 0 .. 4; anything else -1.
int eliteDigit(std::string_view variant) {
    constexpr std::string_view prefix = "eEli";
    // Exactly one character may follow the prefix: "eEli" and "eEli10" both give -1. "eEli7"
    // passes this test but is refused by the range check below, which also protects the index into
    // kEliteFourthLook.
    if (variant.size() != prefix.size() + 1 || !variant.starts_with(prefix)) return -1;
    const int digit = variant.back() - '0';
    return digit >= 0 && digit < kEliteDigits ? digit : -1;
}

struct StoryHero {
    std::string_view variant;
    const char* name;
    const char* classKey;
    const char* trait;
    const char* flaw;
    const char* killstreak;
    int fourthLook;
    int frame;
    // Per tier, the two perk keys offered as a choice.
    std::array<std::array<const char*, 2>, UnitInfo::tierCount> tiers;
};

// clang-format off
constexpr StoryHero kStoryHeroes[] = {
    {"$eng", "Nathan",   "eng", "turret2", "status0", "rockettur", 2, 161, {{{"aim1", "regen1"}, {"aim2", "regen2"}, {"aim3", "luck1"}}}},
    {"$sni", "Jyn",      "sni", "magnet",  "detect0", "wallhack",  4, 171, {{{"focus", "length1"}, {"killsteal", "streak1"}, {"sacrifice", "streak2"}}}},
    {"$jug", "Tower",    "jug", "deflect", "tired0",  "element",   4, 181, {{{"burn1", "status1"}, {"explo1", "will"}, {"head1", "adren"}}}},
    {"$mer", "Dex",      "mer", "boots",   "streak0", "akimbo",    1, 191, {{{"pickup1", "theif"}, {"rage", "will"}, {"sacrifice", "self1"}}}},
    {"$med", "Mayday",   "med", "aura",    "head0",   "heal",      5, 201, {{{"regen1", "detect1"}, {"regen2", "exp1"}, {"adren", "gold1"}}}},
    {"$gun", "Calamity", "gun", "gunplay", "detect0", "rofboost",  6, 211, {{{"streak2", "spawn1"}, {"focus", "gold1"}, {"sacrifice", "length1"}}}},
    {"$eli", "Fatale",   "eli", "energy",  "pickup0", "firebeam",  2, 221, {{{"self1", "will"}, {"status1", "explo1"}, {"burn1", "head1"}}}},
    {"$nin", "Evelynn",  "nin", "stealth", "aim0",    "shuriken",  4, 231, {{{"damage1", "killsteal"}, {"luck1", "rage"}, {"adren", "sacrifice"}}}},
};
// clang-format on

const StoryHero* findStoryHero(const std::string& variant) {
    for (const StoryHero& story : kStoryHeroes) {
        if (story.variant == variant) return &story;
    }
    return nullptr;
}

void makeStoryHero(UnitInfo& hero, const StoryHero& story) {
    hero.name = story.name;
    hero.classKey = story.classKey;
    hero.trait = story.trait;
    hero.flaw = story.flaw;
    hero.killstreak = story.killstreak;
    hero.lookNumbers[3] = story.fourthLook;
    setFrames(hero, story.frame, story.frame);
    // Replaces any tiers with the fixed pairs and leaves each choice open with choiceNone.
    // RandomPerks is not called, and no weapons are set here.
    hero.perkTiers.clear();
    for (const auto& tier : story.tiers) hero.perkTiers.emplace_back(tier[0], tier[1], CPerks::choiceNone);
    hero.InitStats(1);
}

void makeNinjaEnemy(UnitInfo& hero) {
    makeEnemy(hero, "nin", "stealth_", "smoke");
    hero.lookNumbers[3] = 4;
    setFrames(hero, classRow(hero).frames[0], classRow(hero).frames[0]);
    tailA(hero);
}

void makeMercenaryEnemy(UnitInfo& hero) {
    makeEnemy(hero, "mer", "boots", "akimbo");
    // Uses the class's second frame for both; the fourth look number stays random, unlike for the
    // ninja and the medic.
    setFrames(hero, classRow(hero).frames[1], classRow(hero).frames[1]);
    tailA(hero);
}

void makeMedicEnemy(UnitInfo& hero) {
    makeEnemy(hero, "med", "aura", "armor");
    hero.lookNumbers[3] = 6;
    setFrames(hero, classRow(hero).frames[0], classRow(hero).frames[1]);
    // Set ahead of tailA so that the skills are present when InitStats runs.
    for (const char* skill : {"regen1", "regen2", "streak_"}) hero.fixedSkills.setSkill(skill, 1);
    tailA(hero);
}

// A campaign bot of the class the hero already has.
void makeVillain(UnitInfo& hero) {
    // Class, frames, trait and killstreak stay as baseHero drew them, since the class does not
    // change here.
    hero.name = MatchSettings::getRandEvilName();
    hero.look = "hero5";
    tailA(hero);
}

// The one builder that leaves the name from baseHero alone, so a name passed to newHero lasts only
// on this path. Weapons, attachment and equipment are not filled.
void makeOrdinary(UnitInfo& hero) {
    hero.RandomPerks();
    hero.InitStats(1);
}

void applyVariant(UnitInfo& hero, const std::string& variant) {
    // Both lookups run up front and draw nothing, so they do not affect the random sequence. A
    // variant that matches no branch, an empty one included, ends in makeOrdinary.
    const int digit = eliteDigit(variant);
    const StoryHero* story = findStoryHero(variant);
    if (variant == "corvel") {
        makeDeveloper(hero, "Corvel", "nin", "dualtur", 242, "Intervention", "Desert Eagle");
    } else if (variant == "vosk") {
        makeDeveloper(hero, "Vosk", "mer", "rockettur", 241, "R870", "Katana");
    } else if (variant == "eNin") {
        makeNinjaEnemy(hero);
    } else if (variant == "eMer") {
        makeMercenaryEnemy(hero);
    } else if (variant == "eMed") {
        makeMedicEnemy(hero);
    } else if (digit >= 0) {
        makeElite(hero, digit);
    } else if (variant == "enemy") {
        makeVillain(hero);
    } else if (story) {
        makeStoryHero(hero, *story);
    } else {
        makeOrdinary(hero);
    }
}

} // namespace

std::unique_ptr<UnitInfo> Stats_Classes::newHero(const std::string& classKey, const std::string& variant,
                                                 const std::string& name) {
    // baseHero must run first: the builders change only some fields and rely on the rest being
    // filled.
    auto hero = baseHero(classKey, variant, name);
    applyVariant(*hero, variant);
    return hero;
}
