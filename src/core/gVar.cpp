#include "core/gVar.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>
#include <vector>

#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/SD.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

constexpr const char* kFirstTimeKey = "firsttime";
constexpr int kStagesOpenWithoutRelease = 8;

template <std::size_t N>
constexpr std::array<int, N> filled(int value) {
    std::array<int, N> row{};
    row.fill(value);
    return row;
}

template <class Rows>
Rows filledRows(int value) {
    Rows rows{};
    for (auto& row : rows) row.fill(value);
    return rows;
}

constexpr gVar::HeroInts defaultHeroUnlock() {
    gVar::HeroInts unlock = filled<gVar::heroCount>(gVar::heroLocked);
    unlock[0] = gVar::heroOwned;
    return unlock;
}

engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}

// Stored texts are outside input: only a whole decimal int counts.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return false;
    out = value;
    return true;
}

// The numbers of a "v|v|" text; false when a piece is not a number. Text
// after the last "|" is ignored.
bool parseList(const std::string& text, std::vector<int>& out) {
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        int value = 0;
        if (!parseInt(text.substr(start, bar - start), value)) return false;
        out.push_back(value);
        start = bar + 1;
    }
    return true;
}

template <class Rows>
void saveRows(const std::string& prefix, const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) gVar::setValueVectorByKey(prefix + std::to_string(i), rows[i]);
}

template <class Rows>
void loadRows(const std::string& prefix, Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) gVar::getValueVectorByKey(prefix + std::to_string(i), rows[i]);
}

// Parallel inventory lists are read together. One that is stored but cannot
// be read leaves all of them empty: their all-zero defaults would read as
// slots full of the first row.
template <class... Lists>
void loadInventory(const std::pair<const char*, Lists*>&... lists) {
    bool unreadable = false;
    ((unreadable |= !gVar::getValueVectorByKey(lists.first, *lists.second) &&
                    !store().getStringForKey(lists.first).empty()),
     ...);
    if (unreadable) (lists.second->fill(-1), ...);
}

bool inRange(int value, int lo, int hi) {
    return lo <= value && value <= hi;
}

int gunRowCount() {
    return static_cast<int>(Stats_Guns::itemAr.size());
}

int perkRowCount(int list) {
    return static_cast<int>(Stats_Perks::perks[static_cast<std::size_t>(list)].size());
}

void warnRepair(const std::string& what) {
    engine::Log::warning("gVar: stored " + what + " is invalid; taken as missing");
}

// A held gun (its free marker not -1) must name a gun row and have a level
// and a rarity of 0..5; anything else is taken as no gun.
template <std::size_t N>
void repairGuns(const std::string& what, std::array<int, N>& ids, std::array<int, N>& levels,
                std::array<int, N>& stars, const std::array<int, N>& freeMarker) {
    for (std::size_t i = 0; i < N; ++i) {
        if (freeMarker[i] == -1) continue;
        const bool valid =
            inRange(ids[i], 0, gunRowCount() - 1) && levels[i] >= 1 && inRange(stars[i], 0, gVar::maxRarity);
        if (valid) continue;
        warnRepair(what + " row " + std::to_string(i));
        ids[i] = levels[i] = stars[i] = -1;
    }
}

} // namespace

// ---- members: their values before any load are set by reset() ----
int gVar::gold;
int gVar::money;
int gVar::deposit;
int gVar::military;
int gVar::boxBullet;
int gVar::boxBlood;
int gVar::user_id;
int gVar::district;
int gVar::update_gift_125;
int gVar::shootMode;
int gVar::buyHeroGift;
int gVar::buyValueGift;
gVar::Row<int, gVar::confCount> gVar::game_conf;
gVar::Row<int, gVar::guideStoryCount> gVar::guide_story;
gVar::HeroInts gVar::hero_unlock;
gVar::HeroInts gVar::hero_status;
gVar::HeroInts gVar::hero_exp;
gVar::Row<int, gVar::achieveRewardCount> gVar::achieveAcceptReward;
gVar::HeroInts gVar::hero_level;
gVar::Row<gVar::Row<int, gVar::skillCount>, gVar::heroCount> gVar::hero_skill;
gVar::Row<gVar::Row<int, gVar::heroWpCount>, gVar::heroCount> gVar::hero_wp;
gVar::Row<int, gVar::achieveDataCount> gVar::achieveData;
gVar::Row<int, gVar::gunSlotCount> gVar::guns_id;
gVar::Row<int, gVar::gunSlotCount> gVar::guns_lvl;
gVar::Row<int, gVar::gunSlotCount> gVar::guns_star;
gVar::Row<gVar::Row<int, gVar::perkSlotCount>, gVar::perkListCount> gVar::perks;
int gVar::bpBuilt_num;
gVar::Row<int, gVar::bpCapacity> gVar::bpBuilt;
gVar::Row<int, gVar::stageCount> gVar::stages;
gVar::Row<gVar::Row<int, gVar::lineUpSize>, gVar::lineUpRowCount> gVar::array_list;
int gVar::reward_box_money;
gVar::Row<int, gVar::storeMirrorSize> gVar::mall_guns;
gVar::Row<int, gVar::storeMirrorSize> gVar::mall_guns_lvl;
gVar::Row<int, gVar::storeMirrorSize> gVar::mall_guns_star;
int gVar::currNewguy;
gVar::Row<int, gVar::newGuyStepCount> gVar::newGuyStep;

gVar::Row<std::unique_ptr<UnitInfo>, gVar::heroCount> gVar::heroes;
std::string gVar::version;
int gVar::release;
int gVar::platform;
int gVar::daily_times;
int gVar::daily_today;
int gVar::supportAdver;
bool gVar::needUpdateGold;
bool gVar::is_first_login;
std::string gVar::runningScene;

int gVar::flushDeferral;
bool gVar::flushPending;

// reset() is the one place the defaults are written; it also runs at start.
namespace {
[[maybe_unused]] const bool kDefaultsSet = (gVar::reset(), true);
} // namespace

void gVar::reset() {
    gold = 3000;
    money = 100;
    deposit = 0;
    military = 0;
    boxBullet = 6;
    boxBlood = 6;
    user_id = 0;
    district = 0;
    update_gift_125 = 0;
    shootMode = 0;
    buyHeroGift = 0;
    buyValueGift = 0;
    game_conf.fill(1);
    guide_story.fill(0);
    hero_unlock = defaultHeroUnlock();
    hero_status.fill(UnitInfo::fullCondition);
    hero_exp.fill(0);
    achieveAcceptReward.fill(0);
    hero_level.fill(1);
    hero_skill = filledRows<decltype(hero_skill)>(0);
    hero_wp = filledRows<decltype(hero_wp)>(0);
    achieveData.fill(0);
    guns_id.fill(0);
    guns_lvl.fill(0);
    guns_star.fill(0);
    perks = filledRows<decltype(perks)>(0);
    bpBuilt_num = 0;
    bpBuilt.fill(0);
    stages.fill(0);
    array_list = filledRows<decltype(array_list)>(0);
    reward_box_money = 0;
    mall_guns.fill(0);
    mall_guns_lvl.fill(0);
    mall_guns_star.fill(0);
    currNewguy = 0;
    newGuyStep.fill(0);

    for (auto& hero : heroes) hero.reset();
    version = "V1.10";
    release = 1;
    platform = 0;
    daily_times = -1;
    daily_today = 0;
    supportAdver = 0;
    needUpdateGold = false;
    is_first_login = false;
    runningScene.clear();
    flushDeferral = 0;
    flushPending = false;
}

// ---- save scopes ----
gVar::SaveScope::SaveScope() {
    ++flushDeferral;
}

gVar::SaveScope::~SaveScope() {
    if (--flushDeferral > 0 || !flushPending) return;
    flushPending = false;
    store().flush();
}

void gVar::flushUnlessDeferred() {
    if (flushDeferral > 0) {
        flushPending = true;
        return;
    }
    store().flush();
}

// ---- codec ----
void gVar::SaveIntData(const std::string& key, int n) {
    store().setStringForKey(key, std::to_string(n));
    flushUnlessDeferred();
}

void gVar::LoadIntData(const std::string& key, int& out) {
    const std::string text = store().getStringForKey(key);
    if (text.empty()) {
        out = 0;
        return;
    }
    if (parseInt(text, out)) return;
    engine::Log::warning("gVar: stored \"" + key + "\" is not a number; kept " + std::to_string(out));
}

void gVar::setValueVectorByKey(const std::string& key, std::span<const int> values) {
    std::string text;
    for (const int value : values) text += std::to_string(value) + "|";
    store().setStringForKey(key, text);
    flushUnlessDeferred();
}

bool gVar::getValueVectorByKey(const std::string& key, std::span<int> values) {
    const std::string text = store().getStringForKey(key);
    if (text.empty()) return values.empty();
    std::vector<int> read;
    if (!parseList(text, read) || read.size() != values.size()) {
        engine::Log::warning("gVar: stored \"" + key + "\" is not a list of " + std::to_string(values.size()) +
                             " numbers; kept as it was");
        return false;
    }
    std::copy(read.begin(), read.end(), values.begin());
    return true;
}

// ---- whole-state saves and load ----
void gVar::saveData() {
    SaveScope scope;
    SaveIntData("gold", gold);
    SaveIntData("money", money);
    SaveIntData("deposit", deposit);
    SaveIntData("military", military);
    SaveIntData("boxBullet", boxBullet);
    SaveIntData("boxBlood", boxBlood);
    SaveIntData("user_id", user_id);
    SaveIntData("district", district);
    SaveIntData("update_gift_125", update_gift_125);
    SaveIntData("shootMode", shootMode);
    SaveIntData("buyHeroGift", buyHeroGift);
    SaveIntData("buyValueGift", buyValueGift);
    setValueVectorByKey("game_conf", game_conf);
    setValueVectorByKey("guide_story", guide_story);
    setValueVectorByKey("hero_unlock", hero_unlock);
    setValueVectorByKey("hero_status", hero_status);
    setValueVectorByKey("hero_exp", hero_exp);
    setValueVectorByKey("achieveAcceptReward", achieveAcceptReward);
    setValueVectorByKey("hero_level", hero_level);
    saveHeroSkills();
    saveHeroWp();
    setValueVectorByKey("achieveData", achieveData);
    saveGunData();
    setValueVectorByKey("perks_list_0", perks[0]);
    setValueVectorByKey("perks_list_1", perks[1]);
    SaveIntData("bpBuilt_num", bpBuilt_num);
    setValueVectorByKey("bpBuilt", builtBlueprints());
    setValueVectorByKey("stages", stages);
    saveLineUps();
    SaveIntData("reward_box_money", reward_box_money);
    saveStoreMirror();
    SaveIntData("currNewguy", currNewguy);
    setValueVectorByKey("newGuyStep", newGuyStep);
}

void gVar::saveRestData() {
    SaveScope scope;
    saveHeroSkills();
    SaveIntData("military", military);
    setValueVectorByKey("game_conf", game_conf);
    setValueVectorByKey("guide_story", guide_story);
    setValueVectorByKey("hero_status", hero_status);
    setValueVectorByKey("hero_exp", hero_exp);
    setValueVectorByKey("achieveAcceptReward", achieveAcceptReward);
    setValueVectorByKey("hero_level", hero_level);
    setValueVectorByKey("stages", stages);
    SaveIntData("update_gift_125", update_gift_125);
    SaveIntData("district", district);
    SaveIntData("user_id", user_id);
    SaveIntData("deposit", deposit);
    SaveIntData("boxBullet", boxBullet);
    SaveIntData("boxBlood", boxBlood);
    SaveIntData("buyHeroGift", buyHeroGift);
    SaveIntData("buyValueGift", buyValueGift);
    SaveIntData("reward_box_money", reward_box_money);
    saveStoreMirror();
    SaveIntData("currNewguy", currNewguy);
    setValueVectorByKey("newGuyStep", newGuyStep);
}

void gVar::loadData() {
    LoadIntData("gold", gold);
    LoadIntData("money", money);
    LoadIntData("deposit", deposit);
    LoadIntData("military", military);
    LoadIntData("buyHeroGift", buyHeroGift);
    LoadIntData("buyValueGift", buyValueGift);
    LoadIntData("boxBullet", boxBullet);
    LoadIntData("boxBlood", boxBlood);
    LoadIntData("user_id", user_id);
    LoadIntData("district", district);
    LoadIntData("shootMode", shootMode);
    LoadIntData("update_gift_125", update_gift_125);
    getValueVectorByKey("guide_story", guide_story);
    getValueVectorByKey("game_conf", game_conf);
    getValueVectorByKey("achieveAcceptReward", achieveAcceptReward);
    getValueVectorByKey("hero_unlock", hero_unlock);
    getValueVectorByKey("hero_status", hero_status);
    getValueVectorByKey("hero_exp", hero_exp);
    getValueVectorByKey("hero_level", hero_level);
    getValueVectorByKey("achieveData", achieveData);
    loadRows("hero_skill", hero_skill);
    loadRows("hero_wp", hero_wp);
    loadInventory(std::pair{"guns_id", &guns_id}, std::pair{"guns_lvl", &guns_lvl}, std::pair{"guns_star", &guns_star});
    loadInventory(std::pair{"perks_list_0", &perks[0]});
    loadInventory(std::pair{"perks_list_1", &perks[1]});
    LoadIntData("bpBuilt_num", bpBuilt_num);
    if (!inRange(bpBuilt_num, 0, bpCapacity)) {
        warnRepair("bpBuilt_num");
        bpBuilt_num = 0;
    }
    // The count and the list are one member: without a list of that
    // length there are no blueprints.
    if (!getValueVectorByKey("bpBuilt", std::span<int>(bpBuilt).first(static_cast<std::size_t>(bpBuilt_num)))) {
        bpBuilt_num = 0;
    }
    getValueVectorByKey("stages", stages);
    loadRows("array_list", array_list);
    LoadIntData("reward_box_money", reward_box_money);
    loadInventory(std::pair{"mall_guns", &mall_guns}, std::pair{"mall_guns_lvl", &mall_guns_lvl},
                  std::pair{"mall_guns_star", &mall_guns_star});
    LoadIntData("currNewguy", currNewguy);
    getValueVectorByKey("newGuyStep", newGuyStep);
    repairLoadedState();
}

// Whatever the stored texts hold, afterwards every index names a row of
// its table and every hero reference a held slot.
void gVar::repairLoadedState() {
    const HeroInts unlockDefaults = defaultHeroUnlock();
    for (int h = 0; h < heroCount; ++h) {
        int& unlock = hero_unlock[static_cast<std::size_t>(h)];
        if (inRange(unlock, heroLocked, heroOnTrial)) continue;
        warnRepair("hero_unlock of hero " + std::to_string(h));
        unlock = unlockDefaults[static_cast<std::size_t>(h)];
    }
    repairGuns("guns", guns_id, guns_lvl, guns_star, guns_lvl);
    repairGuns("mall_guns", mall_guns, mall_guns_lvl, mall_guns_star, mall_guns);
    for (int list = 0; list < perkListCount; ++list) {
        for (int& id : perks[static_cast<std::size_t>(list)]) {
            if (id == -1 || inRange(id, 0, perkRowCount(list) - 1)) continue;
            warnRepair("perks_list_" + std::to_string(list) + " entry");
            id = -1;
        }
    }
    for (auto& places : hero_wp) {
        for (int place = 0; place < heroWpCount; ++place) {
            int& slot = places[static_cast<std::size_t>(place)];
            const bool held = place < wpAttachment ? holdsGun(slot) : holdsPerk(place - wpAttachment, slot);
            if (slot == -1 || held) continue;
            warnRepair("hero_wp reference");
            slot = -1;
        }
    }
    const auto validBp = std::remove_if(bpBuilt.begin(), bpBuilt.begin() + bpBuilt_num,
                                        [](int row) { return !inRange(row, 0, gunRowCount() - 1); });
    if (validBp != bpBuilt.begin() + bpBuilt_num) warnRepair("bpBuilt");
    bpBuilt_num = static_cast<int>(validBp - bpBuilt.begin());
    for (auto& row : array_list) {
        for (int& entry : row) {
            // A range test, not std::abs, which overflows on the lowest int.
            if (inRange(entry, -heroCount, heroCount)) continue;
            warnRepair("array_list entry");
            entry = 0;
        }
    }
}

// ---- store mirror ----
void gVar::storeItem2LoadLocal() {
    mall_guns.fill(-1);
    mall_guns_lvl.fill(-1);
    mall_guns_star.fill(-1);
    const std::size_t rows = std::min<std::size_t>(SD::storeItems.size(), storeMirrorSize);
    for (std::size_t i = 0; i < rows; ++i) {
        const GunInfo::SavedForm saved = SD::storeItems[i]->toSaved();
        mall_guns[i] = saved.id;
        mall_guns_lvl[i] = saved.level;
        mall_guns_star[i] = saved.rarity;
    }
    saveRestData();
}

void gVar::loadLocal2StoreItem() {
    SD::storeItems.clear();
    for (std::size_t i = 0; i < storeMirrorSize; ++i) {
        if (mall_guns[i] == -1) continue;
        SD::storeItems.push_back(std::make_unique<GunInfo>(Stats_Guns::getItemAt(mall_guns[i])->name,
                                                           mall_guns_lvl[i], mall_guns_star[i], true));
    }
}

// ---- first run and start-up ----
void gVar::checkFirstTime() {
    int firstTime = 0;
    LoadIntData(kFirstTimeKey, firstTime);
    if (firstTime != 0) return;
    SaveScope scope;
    is_first_login = true;
    InitFirstGameData();
    SaveIntData(kFirstTimeKey, 1);
    saveData();
}

void gVar::InitFirstGameData() {
    hero_wp = filledRows<decltype(hero_wp)>(-1);
    hero_skill = filledRows<decltype(hero_skill)>(skillLocked);
    achieveAcceptReward.fill(0);
    guns_id.fill(-1);
    guns_lvl.fill(-1);
    guns_star.fill(-1);
    for (int h = 0; h < heroCount; ++h) {
        if (hero_unlock[static_cast<std::size_t>(h)] != heroLocked) unlockHero(h);
    }
    perks = filledRows<decltype(perks)>(-1);
    stages.fill(-1);
    array_list = filledRows<decltype(array_list)>(0);
    stages[0] = 0;
    reward_box_money = 0;
    for (const auto& row : Stats_Guns::itemAr) {
        if (row->type < Stats_Guns::typeCount && row->pre.startBp) insertBp(row->index);
    }
    SD::addStoreBag();
    SD::createStore();
}

void gVar::Init() {
    Data2::getChannel();
    platform = 1;
    checkFirstTime();
    loadData();
    if (money < lowestMoney) {
        money = repairedMoney;
        SaveIntData("money", money);
    }
    if (release == 0) {
        stages.fill(-1);
        std::fill_n(stages.begin(), kStagesOpenWithoutRelease, 0);
    }
    SD::addStoreBag();
    loadLocal2StoreItem();
    for (int h = 0; h < heroCount; ++h) rebuildHero(h);
    engine::Log::info(is_first_login ? "gVar: first run, new player state saved" : "gVar: player state loaded");
}

void gVar::rebuildHero(int hero) {
    const auto h = static_cast<std::size_t>(hero);
    if (hero_unlock[h] == heroLocked) {
        heroes[h].reset();
        return;
    }
    auto record = createHeroInfo(hero, hero_level[h], hero_exp[h], hero_status[h]);
    const auto& places = hero_wp[h];
    if (holdsGun(places[wpPrimary])) record->primary = gunOfSlot(places[wpPrimary]);
    if (holdsGun(places[wpSecondary])) record->secondary = gunOfSlot(places[wpSecondary]);
    if (holdsPerk(0, places[wpAttachment])) record->attachment = perkKeyOfSlot(0, places[wpAttachment]);
    if (holdsPerk(1, places[wpEquipment])) record->equipment = perkKeyOfSlot(1, places[wpEquipment]);
    heroes[h] = std::move(record);
    reloadSkillData(hero);
}

// ---- grouped saves ----
void gVar::saveHeroWp() {
    SaveScope scope;
    saveRows("hero_wp", hero_wp);
}

void gVar::saveHeroSkills() {
    SaveScope scope;
    saveRows("hero_skill", hero_skill);
}

void gVar::saveLineUps() {
    SaveScope scope;
    saveRows("array_list", array_list);
}

void gVar::saveStoreMirror() {
    SaveScope scope;
    setValueVectorByKey("mall_guns", mall_guns);
    setValueVectorByKey("mall_guns_lvl", mall_guns_lvl);
    setValueVectorByKey("mall_guns_star", mall_guns_star);
}

void gVar::saveGunData() {
    SaveScope scope;
    setValueVectorByKey("guns_id", guns_id);
    setValueVectorByKey("guns_lvl", guns_lvl);
    setValueVectorByKey("guns_star", guns_star);
}

std::span<const int> gVar::builtBlueprints() {
    return std::span<const int>(bpBuilt).first(static_cast<std::size_t>(std::clamp(bpBuilt_num, 0, bpCapacity)));
}
