/*
 * Carries out the changes to the player's state: spending and earning, hiring heroes, buying
 * skills, filling and selling inventory slots, and editing line-ups. The inventory arrays own the
 * items, hero_wp holds only slot numbers into them, and the live records in heroes hold guns and
 * perk keys derived from both, so a change to a slot has to reach all three. Prices pass through
 * pay, which can refuse before anything has changed. Grants build the hero's record first and then
 * fill its hands. Purchases, grants and sales open a SaveScope, so their several saves are flushed
 * together.
 */
#include <algorithm>
#include <cstdint>
#include <utility>

#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr const char* kFirstHeroGun = "ARX 160";
constexpr int kFirstHeroGunStar = 1;
constexpr int kStartingGunStar = 2;
// Shared by guns and perks through ceilHalf, so both sell at the same rate.
constexpr float kSellFactor = 0.5f;

struct EffectFrames {
    const char* name;
    int frames;
};

constexpr int kDefaultEffectFrames = 2;
// Searched from the front by exact, case-sensitive name, so "Ice" and "ice0" are separate entries.
// The order of the rows carries no meaning as long as names stay unique.
constexpr EffectFrames kEffectFrames[] = {
    {"FT", 15}, {"Ice", 15}, {"acid", 15}, {"aimBoost", 14}, {"ammoPickup", 7}, {"armorPickup", 7}, {"beam", 5},
    {"bigsmoke", 23}, {"bloodmist", 25}, {"bubble", 17}, {"bulletspark", 4}, {"bulletsparkAcid", 25},
    {"bulletsparkIce", 30}, {"critBoost", 14}, {"dust", 25}, {"ember", 4}, {"expText", 11}, {"explosionSmall", 30},
    {"explosionTiny", 21}, {"gas_big", 26}, {"gas_rocket", 30}, {"gas_small", 25}, {"gas_tiny", 25}, {"grenade", 26},
    {"healthPickup", 7}, {"healthRegen", 14}, {"ice0", 2}, {"knifeSpin", 2}, {"laserhit", 25}, {"lightningGreen", 6},
    {"lightningPurple", 6}, {"lightningRed", 6}, {"lightningYellow", 6}, {"ninjaFlash", 14}, {"oneManArmy", 14},
    {"scan", 2}, {"shard", 6}, {"shieldHex", 13}, {"shieldHexBlue", 13}, {"shine", 16}, {"smoke", 14},
    {"snowFall", 3}, {"snowSplash", 7}, {"surge", 14}, {"surgeGreen", 14}, {"tankFire", 11}, {"tankIce", 13},
    {"useStreak", 15}, {"waterdrop", 7}, {"wind", 19}, {"paper_idle1", 26}, {"paper_idle2", 26}, {"shell", 15},
    {"fairy", 6}, {"fairy_fish", 2}, {"flame", 16}, {"bigText", 1}, {"fire", 35}, {"bluebloodmist", 25},
};

bool validHero(int hero) {
    return 0 <= hero && hero < gVar::heroCount;
}

bool validPerkList(int list) {
    return 0 <= list && list < gVar::perkListCount;
}

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// The multiplication runs in double, where halving an int is exact: a price of 25 reaches uceil as
// 12.5 with no rounding error that could tip the result.
int ceilHalf(int price) {
    return static_cast<int>(Math2::uceil(static_cast<double>(price) * kSellFactor));
}

// The balance check in 64 bits: a price near the int limits must not wrap.
bool covers(int balance, int price) {
    return static_cast<std::int64_t>(balance) - price >= 0;
}

// Indexes the hero table unchecked, so callers validate hero first. Any hand other than wpPrimary
// gives the secondary gun.
const Stats_Guns* classDefaultGun(int hero, int hand) {
    const Stats_Classes* row = Stats_Classes::getItemOb(gVar::def_hero_cls[at(hero)]);
    return Stats_Guns::getTypeAr(hand == gVar::wpPrimary ? row->primaryTypes[0] : row->secondaryTypes[0]);
}

const Stats_Perks::List& skillList(int skill) {
    if (skill < 2) return Stats_Perks::perk0Ar;
    if (skill < 4) return Stats_Perks::perk1Ar;
    return Stats_Perks::perk2Ar;
}

// Flipping the lowest bit pairs the slots 0-1, 2-3 and 4-5, and works both ways: 4 gives 5 and 5
// gives 4.
int skillPartner(int skill) {
    return skill ^ 1;
}

} // namespace

// ---- fixed hero tables ----
const gVar::Row<std::string, gVar::heroCount> gVar::def_hero_cls = {
    "eng", "med", "jug", "gun", "sni", "akq", "nin", "akq", "eng", "med", "eli", "gun"};
const gVar::Row<std::string, gVar::heroCount> gVar::def_hero_trait = {
    "turret1", "love", "deflect", "gunplay", "magnet", "inspire",
    "stealth", "gunplay", "turret2", "aura", "coating", "inspire"};
const gVar::Row<std::string, gVar::heroCount> gVar::def_hero_flawn = {
    "aim0", "butter", "regen0", "spawn0", "exp0", "gold0", "burn0", "explo0", "head0", "self0", "damage0", "luck0"};
const gVar::Row<std::string, gVar::heroCount> gVar::def_hero_streak = {
    "rockettur", "heal", "element", "wallhack", "smoke", "critboost",
    "shuriken", "rofboost", "dualtur", "armor", "firebeam", "mirror"};
const gVar::HeroInts gVar::def_hero_star = {3, 2, 2, 5, 3, 3, 4, 4, 5, 5, 5, 5};
// Read together with def_hero_unlocktype: hero 2 costs 4000 gold, hero 3 costs 1000 money.
const gVar::HeroInts gVar::def_hero_unlockNum = {0, 500, 4000, 1000, 300, 600, 800, 1000, 1000, 1000, 1000, 1000};
const gVar::HeroInts gVar::def_hero_unlocktype = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// Entries are positions in the tier list that skillList picks for the column, not perk ids. For
// hero 10, skill 3 holds 3, which means position 3 of perk1Ar.
const gVar::Row<gVar::Row<int, gVar::skillCount>, gVar::heroCount> gVar::def_hero_upgrade = {{
    {0, 1, 0, 1, 0, 1},
    {1, 2, 1, 2, 1, 2},
    {2, 3, 2, 3, 2, 3},
    {3, 4, 3, 4, 3, 4},
    {4, 5, 4, 5, 4, 5},
    {5, 6, 5, 6, 5, 6},
    {6, 7, 6, 7, 6, 7},
    {7, 8, 7, 8, 5, 4},
    {8, 9, 8, 9, 4, 3},
    {9, 10, 9, 10, 2, 1},
    {10, 8, 0, 3, 0, 3},
    {8, 5, 9, 5, 7, 4},
}};
const gVar::Row<int, gVar::skillCount> gVar::def_hero_skill_unlockNum = {2000, 200, 3000, 300, 5000, 500};
// Even skills cost gold and odd ones money, so each pair offers one of each: skill 0 is 2000 gold,
// skill 1 is 200 money.
const gVar::Row<int, gVar::skillCount> gVar::def_hero_skill_unlocktype = {0, 1, 0, 1, 0, 1};
const gVar::Row<std::string, gVar::effects_arc_num> gVar::effects_arc = {"pickups", "radar"};

// ---- currencies ----
void gVar::addGold(int n) {
    gold += n;
    needUpdateGold = true;
    saveStored(&gold);
}

void gVar::addMoney(int n) {
    money += n;
    needUpdateGold = true;
    saveStored(&money);
}

bool gVar::cutGold(int n) {
    // The check comes before any change, so a refusal leaves balance and counters alone. A balance
    // equal to the price passes and ends at 0.
    if (!covers(gold, n)) {
        refusePayment();
        return false;
    }
    // Keeps the spending counter and the balance in one flush, so storage does not get one without
    // the other between the two saves.
    SaveScope scope;
    setAchieve(achieveGoldSpent, n);
    gold -= n;
    needUpdateGold = true;
    saveStored(&gold);
    return true;
}

bool gVar::cutMoney(int n) {
    if (!covers(money, n)) {
        refusePayment();
        return false;
    }
    SaveScope scope;
    setAchieve(achieveMoneySpent, n);
    money -= n;
    needUpdateGold = true;
    saveStored(&money);
    return true;
}

// ---- inventory slots ----
bool gVar::holdsGun(int slot) {
    // The range test must come before the array read. It also turns away -1, so a value from
    // hero_wp can be passed in as it is.
    return 0 <= slot && slot < gunSlotCount && guns_lvl[at(slot)] != -1;
}

bool gVar::holdsPerk(int list, int slot) {
    return validPerkList(list) && 0 <= slot && slot < perkSlotCount && perks[at(list)][at(slot)] != -1;
}

// Does no check of its own: the slot must have passed holdsGun. Each call builds a separate object
// that the caller owns.
std::unique_ptr<GunInfo> gVar::gunOfSlot(int slot) {
    const auto s = at(slot);
    return GunInfo::fromSaved({guns_id[s], guns_lvl[s], guns_star[s]});
}

// The slot must have passed holdsPerk, because an empty one would look up id -1.
std::string gVar::perkKeyOfSlot(int list, int slot) {
    return Stats_Perks::getPerkItem(list, perks[at(list)][at(slot)])->key;
}

void gVar::refusePayment() { ToastNode::refuse("cuterror"); }

bool gVar::pay(int price, int currency) {
    // Everything but payGold is charged to money, which is how paySkillMoney and payHeroMoney come
    // to share one balance.
    return currency == payGold ? cutGold(price) : cutMoney(price);
}

void gVar::setAchieve(int index, int n) {
    if (index < 0 || index >= achieveDataCount) return;
    // Adds to the running total rather than replacing it.
    achieveData[at(index)] += n;
    saveStored(&achieveData);
}

// ---- hero slots ----
std::unique_ptr<UnitInfo> gVar::createHeroInfo(int hero, int level, int exp, int condition) {
    auto record = std::make_unique<UnitInfo>();
    const auto h = at(hero);
    record->classKey = def_hero_cls[h];
    // Looks count from 1 while heroes count from 0: hero 0 gets "hero1".
    record->look = "hero" + std::to_string(hero + 1);
    record->name = record->look;
    record->trait = def_hero_trait[h];
    record->flaw = def_hero_flawn[h];
    record->killstreak = def_hero_streak[h];
    record->level = level;
    record->exp = static_cast<float>(exp);
    record->condition = condition;
    // Runs once the fields above are filled. Guns, perks and skill tiers are not set here;
    // equpHeroWp and reloadSkillData put them on the record later.
    record->InitStats(1);
    return record;
}

void gVar::unlockHero(int hero) {
    grantHero(hero, heroOwned);
}

bool gVar::hireHero(int hero) {
    // Only an owned hero is turned away, so one on trial can still be bought.
    if (!validHero(hero) || hero_unlock[at(hero)] == heroOwned) return false;
    // Opened before the payment so that the price, the new guns and the unlock state share one
    // flush.
    SaveScope scope;
    if (!pay(def_hero_unlockNum[at(hero)], def_hero_unlocktype[at(hero)])) return false;
    unlockHero(hero);
    return true;
}

void gVar::tryHero(int hero) {
    grantHero(hero, heroOnTrial);
}

void gVar::grantHero(int hero, int state) {
    if (!validHero(hero)) return;
    SaveScope scope;
    hero_unlock[at(hero)] = state;
    // Must precede the two equip calls: equpHeroWp puts a gun on the record only if one exists. A
    // record already in the slot is freed by the assignment.
    heroes[at(hero)] = createHeroInfo(hero, 1, 0, UnitInfo::fullCondition);
    equipStartingGun(hero, wpPrimary);
    equipStartingGun(hero, wpSecondary);
    saveStored(&hero_unlock);
}

void gVar::equipStartingGun(int hero, int hand) {
    const bool firstHeroGun = hero == 0 && hand == wpPrimary;
    const Stats_Guns* row = firstHeroGun ? Stats_Guns::getItemOb(kFirstHeroGun) : classDefaultGun(hero, hand);
    const int slot = InsertGun(row->index, firstHeroGun ? kFirstHeroGunStar : kStartingGunStar, 1);
    // InsertGun gives -1 when the inventory is full; the hand is then left as it was.
    if (slot != -1) equpHeroWp(hero, hand, slot);
}

void gVar::tryOverHero() {
    // Owned slots are untouched, so a hero bought during the trial stays.
    std::replace(hero_unlock.begin(), hero_unlock.end(), heroOnTrial, heroLocked);
    saveStored(&hero_unlock);
}

// A slot that holds nothing empties the place.
void gVar::equpHeroWp(int hero, int place, int slot) {
    if (!validHero(hero) || place < 0 || place >= heroWpCount) return;
    const bool isGun = place < wpAttachment;
    // Places 2 and 3 become perk lists 0 and 1. For the gun places the value is negative and goes
    // unused.
    const int list = place - wpAttachment;
    const bool held = isGun ? holdsGun(slot) : holdsPerk(list, slot);
    hero_wp[at(hero)][at(place)] = held ? slot : -1;
    // A locked hero has no record, so only the stored slot number changes.
    if (UnitInfo* record = heroes[at(hero)].get()) {
        if (isGun) {
            (place == wpPrimary ? record->primary : record->secondary) = held ? gunOfSlot(slot) : nullptr;
        } else {
            (place == wpAttachment ? record->attachment : record->equipment) = held ? perkKeyOfSlot(list, slot) : "";
        }
    }
    saveHeroWp();
}

std::string gVar::getHeroGun(int hero, int hand, int& outLevel) {
    outLevel = 0;
    if (!validHero(hero) || (hand != wpPrimary && hand != wpSecondary)) return {};
    // A locked hero has no guns in the inventory to show, so the class's default gun is reported
    // at level 1. A hero on trial is not locked and goes through hero_wp below.
    if (hero_unlock[at(hero)] == heroLocked) {
        outLevel = 1;
        return classDefaultGun(hero, hand)->name;
    }
    const int slot = hero_wp[at(hero)][at(hand)];
    if (!holdsGun(slot)) return {};
    outLevel = guns_lvl[at(slot)];
    return Stats_Guns::getItemAt(guns_id[at(slot)])->name;
}

int gVar::getHeroTopLevel() {
    // Takes in every slot, locked heroes included.
    return *std::max_element(hero_level.begin(), hero_level.end());
}

int gVar::getHeroCount() {
    // Heroes on trial count too.
    return static_cast<int>(std::count_if(hero_unlock.begin(), hero_unlock.end(),
                                          [](int unlock) { return unlock != heroLocked; }));
}

void gVar::reloadSkillData(int hero) {
    if (!validHero(hero) || !heroes[at(hero)]) return;
    UnitInfo& record = *heroes[at(hero)];
    // The tiers are rebuilt from nothing; without the clear each call would append three more.
    record.perkTiers.clear();
    std::string first;
    for (int skill = 0; skill < skillCount; ++skill) {
        std::string name;
        if (hero_skill[at(hero)][at(skill)] == skillActive) {
            name = skillPerk(skill, def_hero_upgrade[at(hero)][at(skill)])->key;
        }
        // An even skill is held back until its odd partner is known, then both go into one tier. A
        // skill that is not active contributes an empty name, so with skill 4 active and 5 not,
        // the third tier is that perk's key and "".
        if (skill % 2 == 0) {
            first = std::move(name);
        } else {
            record.perkTiers.emplace_back(first, name, CPerks::choiceNone);
        }
    }
}

const Stats_Perks* gVar::skillPerk(int skill, int position) {
    return Stats_Perks::getListItem(skillList(skill), position);
}

// A skill already unlocked is not sold twice.
bool gVar::unlockSkill(int hero, int skill) {
    if (!validHero(hero) || skill < 0 || skill >= skillCount) return false;
    auto& states = hero_skill[at(hero)];
    if (states[at(skill)] != skillLocked) return false;
    SaveScope scope;
    if (!pay(def_hero_skill_unlockNum[at(skill)], def_hero_skill_unlocktype[at(skill)])) return false;
    // The first skill bought in a pair becomes active at once. The second is only unlocked, so
    // buying skill 3 while 2 is active does not switch the player's choice.
    states[at(skill)] = states[at(skillPartner(skill))] == skillLocked ? skillActive : skillUnlocked;
    reloadSkillData(hero);
    saveRestData();
    return true;
}

// ---- inventory ----
int gVar::InsertGun(int id, int star, int level) {
    // The lowest free slot is reused, and other guns never move, which keeps the slot numbers in
    // hero_wp valid.
    const auto free = std::find(guns_lvl.begin(), guns_lvl.end(), -1);
    if (free == guns_lvl.end()) return -1;
    const auto slot = static_cast<std::size_t>(free - guns_lvl.begin());
    guns_id[slot] = id;
    guns_star[slot] = star;
    // Since level -1 marks a free slot, the clamp keeps a stored gun from reading as an empty
    // place.
    guns_lvl[slot] = std::max(level, 1);
    saveGunData();
    return static_cast<int>(slot);
}

void gVar::dropHeroReferences(int place, int slot) {
    for (int hero = 0; hero < heroCount; ++hero) {
        // Emptying goes through equpHeroWp so the live record loses the item along with the stored
        // number.
        if (hero_wp[at(hero)][at(place)] == slot) equpHeroWp(hero, place, -1);
    }
}

// The gun leaves the inventory and every hand before it is paid for, all
// in one save.
void gVar::SellGun(int slot) {
    if (!holdsGun(slot)) return;
    SaveScope scope;
    const auto s = at(slot);
    // The price has to be worked out before the slot is cleared, as the id, star and level are
    // gone afterwards.
    const int price = getGunCost(Stats_Guns::getItemAt(guns_id[s])->name, guns_star[s], guns_lvl[s]);
    guns_id[s] = guns_lvl[s] = guns_star[s] = -1;
    dropHeroReferences(wpPrimary, slot);
    dropHeroReferences(wpSecondary, slot);
    saveGunData();
    saveHeroWp();
    addGold(price);
}

int gVar::getGunCost(const std::string& name, int star, int level) {
    // A temporary gun is built because the price is read from its own stats, made for this level
    // and star.
    const GunInfo gun(name, level, star, true);
    return ceilHalf(gun.stats->price);
}

int gVar::InsertPerk(int list, int id) {
    if (!validPerkList(list)) return -1;
    auto& entries = perks[at(list)];
    const auto free = std::find(entries.begin(), entries.end(), -1);
    if (free == entries.end()) return -1;
    *free = id;
    SaveScope scope;
    saveStored(&perks);
    return static_cast<int>(free - entries.begin());
}

void gVar::sellPerk(int list, int slot) {
    if (!holdsPerk(list, slot)) return;
    SaveScope scope;
    // Read first, since the key can no longer be found once the slot holds -1.
    const int price = getItemCost(perkKeyOfSlot(list, slot));
    perks[at(list)][at(slot)] = -1;
    dropHeroReferences(wpAttachment + list, slot);
    saveStored(&perks);
    saveHeroWp();
    addGold(price);
}

int gVar::getItemCost(const std::string& key) {
    return ceilHalf(Stats_Perks::getItemOb(key)->price);
}

void gVar::insertBp(int row) {
    // bpBuilt_num is both the count and the next index to write, so this guards the array against
    // a full list and a bad count alike.
    if (bpBuilt_num < 0 || bpBuilt_num >= bpCapacity) return;
    bpBuilt[at(bpBuilt_num)] = row;
    ++bpBuilt_num;
    SaveScope scope;
    saveStored(&bpBuilt_num);
    saveStored(&bpBuilt);
}

// ---- stages and line-ups ----
int gVar::getStageSize() {
    // Counts up to the first -1, so open stages must form an unbroken run from the front: 3, 1, 0,
    // -1 gives 3. With no -1 the result is stageCount.
    return static_cast<int>(std::find(stages.begin(), stages.end(), -1) - stages.begin());
}

int gVar::push_stages(int value) {
    const int open = getStageSize();
    if (open >= stageCount) return -1;
    stages[at(open)] = value;
    return open;
}

// Every row is saved, the arena's too, so no edit waits for a later save.
void gVar::array_battle(int row, int hero, bool add) {
    if (row < 0 || row >= lineUpRowCount || !validHero(hero)) return;
    auto& entries = array_list[at(row)];
    // The shift by one keeps hero 0 apart from the empty value 0, and comparing absolute values
    // finds a hero whether leader or not.
    const int member = hero + 1;
    const auto placed =
        std::find_if(entries.begin(), entries.end(), [member](int entry) { return std::abs(entry) == member; });
    if (add) {
        if (placed != entries.end()) return;
        const auto empty = std::find(entries.begin(), entries.end(), 0);
        if (empty == entries.end()) return;
        // Whoever joins a row without a leader leads it. Adding hero 4 to an empty row stores -5,
        // then hero 2 stores 3; once hero 4 is removed, the next hero added takes the lead, not
        // hero 2.
        const bool hasLeader = std::any_of(entries.begin(), entries.end(), [](int entry) { return entry < 0; });
        *empty = hasLeader ? member : -member;
    } else {
        if (placed == entries.end()) return;
        *placed = 0;
    }
    saveLineUps();
}

void gVar::selectMode(int mode) {
    shootMode = mode;
    saveData();
}

// ---- other ----
int gVar::getEffectFrames(const std::string& name) {
    for (const EffectFrames& effect : kEffectFrames) {
        if (name == effect.name) return effect.frames;
    }
    // An unlisted name is not an error; it gets the default of 2.
    return kDefaultEffectFrames;
}

bool gVar::checkEffectArc(const std::string& name) {
    return std::find(effects_arc.begin(), effects_arc.begin() + effects_arc_num, name) !=
           effects_arc.begin() + effects_arc_num;
}

// Development fill: every gun and every perk item into the inventories.
void gVar::makeTestData() {
    // Each insert saves on its own, so the scope turns a long run of flushes into one. Inserts
    // past a full inventory return -1 and are dropped.
    SaveScope scope;
    for (const auto& row : Stats_Guns::itemAr) {
        const int star = UT::irand(1, maxRarity);
        const int level = UT::irand(1, Stats_Misc::maxLvl);
        InsertGun(row->index, star, level);
    }
    for (int list = 0; list < perkListCount; ++list) {
        const int count = static_cast<int>(Stats_Perks::perks[at(list)].size());
        for (int id = 0; id < count; ++id) InsertPerk(list, id);
    }
}

void gVar::log([[maybe_unused]] const std::string& text) {}
