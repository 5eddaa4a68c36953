/*
 * Keeps the player state in static members and moves it to and from the engine's key-value store
 * as text. The table in storedKeys ties a key to its member, its starting value, its fallback and
 * its places in the save and load orders; reset, saveData, saveRestData and loadData all work from
 * it. Init runs the start-up: a first run writes a fresh state, then the stored texts are loaded
 * and repaired, and store items and hero records are built from the plain numbers. Writes flush at
 * once unless a SaveScope is open, which gathers them into one flush.
 */
#include "core/gVar.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/SD.h"
#include "core/UT.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

constexpr const char* kFirstTimeKey = "firsttime";
constexpr int kStagesOpenWithoutRelease = 8;

engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}

// The numbers of a "v|v|" text; false when a piece is not a number. Text
// after the last "|" is ignored.
bool parseList(const std::string& text, std::vector<int>& out) {
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        // parseWholeInt refuses an empty piece, so "3|7|" gives 3 and 7 while "3||7|" fails as a
        // whole.
        const std::optional<int> value = UT::parseWholeInt(std::string_view(text).substr(start, bar - start));
        if (!value) return false;
        // Numbers read before a failing piece stay in out, so the caller must not use out after
        // false.
        out.push_back(*value);
        start = bar + 1;
    }
    return true;
}

bool inRange(int value, int lo, int hi) {
    return lo <= value && value <= hi;
}

// ---- the stored keys ----

// A run of values: the first one, then every other one.
struct Pattern {
    int first;
    int rest;
};

constexpr Pattern all(int value) {
    return {value, value};
}

constexpr Pattern kHeroUnlockBeforeLoad{gVar::heroOwned, gVar::heroLocked};
// Stage 0 open, the others not: the stages of a first run.
constexpr Pattern kFirstRunStages{0, -1};

template <class Rows>
Rows filledRows(int value) {
    Rows rows{};
    for (auto& row : rows) row.fill(value);
    return rows;
}

// The pattern {0, -1} over four values gives 0, -1, -1, -1. A single number gets just the first
// value. The empty test is needed because front() of an empty span is undefined.
void fill(std::span<int> values, Pattern pattern) {
    std::fill(values.begin(), values.end(), pattern.rest);
    if (!values.empty()) values.front() = pattern.first;
}

enum class Form {
    number,  // one int in decimal
    list,    // the values, each followed by "|"
    rows,    // one list per row, under the key followed by the row number
    counted, // a list of as many values as another member counts
};

// Where a key's values live.
struct Place {
    Form form;
    const void* member;
    std::vector<std::span<int>> rows; // one row unless the form is rows
    int* count = nullptr;             // counted: the member holding the length
};

// A number is held as a span of one int, so reset and fallBack can treat it like a list. The span
// refers to the member itself, so writing through it changes the state.
Place number(int& member) {
    return {Form::number, &member, {std::span<int>(&member, 1)}};
}

template <std::size_t N>
Place list(std::array<int, N>& member) {
    return {Form::list, &member, {std::span<int>(member)}};
}

template <std::size_t N, std::size_t Rows>
Place rows(std::array<std::array<int, N>, Rows>& member) {
    Place place{Form::rows, &member, {}};
    // One span per row lets a single row be saved, loaded or fall back without touching its
    // neighbours.
    for (auto& row : member) place.rows.emplace_back(row);
    return place;
}

template <std::size_t N>
Place counted(std::array<int, N>& member, int& count) {
    return {Form::counted, &member, {std::span<int>(member)}, &count};
}

// Keys of one group hold parallel lists: one that cannot be read empties
// them all.
enum class Group { none, guns, storeMirror };

// What a missing, empty or unreadable text loads as in a played state.
struct Fallback {
    // An unreadable text then leaves the member at its value from before the load.
    bool keep;       // left as it was
    Pattern pattern; // counted lists have no entries instead
    Group group;
};

constexpr Fallback kKeep{true, {}, Group::none};

// The form that opens and grants nothing.
constexpr Fallback locked(Pattern pattern, Group group = Group::none) {
    return {false, pattern, group};
}

// Not in that order.
constexpr int kNoPlace = -1;

struct StoredKey {
    const char* key; // rows: the key of row i is this followed by i
    Place place;
    // Written by reset().
    Pattern beforeLoad;
    Fallback fallback;
    int restSaveOrder; // place in saveRestData, or kNoPlace
    int loadOrder;
};

// Every stored member, in the order saveData writes them; "rest" and "load"
// are the places in saveRestData and loadData. Adding a key is one line.
const std::vector<StoredKey>& storedKeys() {
    using G = gVar;
    constexpr int no = kNoPlace;
    constexpr int kRested = UnitInfo::fullCondition;
    constexpr Fallback kSkillsLocked = locked(all(G::skillLocked));
    constexpr Fallback kEmpty = locked(all(-1));
    constexpr Fallback kEmptyGuns = locked(all(-1), Group::guns);
    constexpr Fallback kEmptyStore = locked(all(-1), Group::storeMirror);
    constexpr Fallback kNoEntries = locked(all(0)); // counted: the count becomes 0
    constexpr Fallback kFirstRunForm = locked(kFirstRunStages);
    // A function-local static is built on the first call, so reset() can use the table while
    // globals are still being initialised. The load places carry a dependency: bpBuilt_num (26)
    // must come before bpBuilt (27), because the expected length of the list is taken from the
    // number already loaded.
    static const std::vector<StoredKey> keys = {
        // key                 where                                before any load        if unreadable   rest load
        {"gold",               number(G::gold),                     all(3000),             kKeep,          no,  0},
        {"money",              number(G::money),                    all(100),              kKeep,          no,  1},
        {"deposit",            number(G::deposit),                  all(0),                kKeep,          12,  2},
        {"military",           number(G::military),                 all(0),                kKeep,           1,  3},
        {"boxBullet",          number(G::boxBullet),                all(6),                kKeep,          13,  6},
        {"boxBlood",           number(G::boxBlood),                 all(6),                kKeep,          14,  7},
        {"user_id",            number(G::user_id),                  all(0),                kKeep,          11,  8},
        {"district",           number(G::district),                 all(0),                kKeep,          10,  9},
        {"update_gift_125",    number(G::update_gift_125),          all(0),                kKeep,           9, 11},
        {"shootMode",          number(G::shootMode),                all(0),                kKeep,          no, 10},
        {"buyHeroGift",        number(G::buyHeroGift),              all(0),                kKeep,          15,  4},
        {"buyValueGift",       number(G::buyValueGift),             all(0),                kKeep,          16,  5},
        {"game_conf",          list(G::game_conf),                  all(1),                kKeep,           2, 13},
        {"guide_story",        list(G::guide_story),                all(0),                kKeep,           3, 12},
        {"hero_unlock",        list(G::hero_unlock),                kHeroUnlockBeforeLoad, kKeep,          no, 15},
        {"hero_status",        list(G::hero_status),                all(kRested),          kKeep,           4, 16},
        {"hero_exp",           list(G::hero_exp),                   all(0),                kKeep,           5, 17},
        {"achieveAcceptReward", list(G::achieveAcceptReward),       all(0),                kKeep,           6, 14},
        {"hero_level",         list(G::hero_level),                 all(1),                kKeep,           7, 18},
        {"hero_skill",         rows(G::hero_skill),                 all(0),                kSkillsLocked,   0, 20},
        {"hero_wp",            rows(G::hero_wp),                    all(0),                kEmpty,         no, 21},
        {"achieveData",        list(G::achieveData),                all(0),                kKeep,          no, 19},
        {"guns_id",            list(G::guns_id),                    all(0),                kEmptyGuns,     no, 22},
        {"guns_lvl",           list(G::guns_lvl),                   all(0),                kEmptyGuns,     no, 23},
        {"guns_star",          list(G::guns_star),                  all(0),                kEmptyGuns,     no, 24},
        {"perks_list_",        rows(G::perks),                      all(0),                kEmpty,         no, 25},
        {"bpBuilt_num",        number(G::bpBuilt_num),              all(0),                kKeep,          no, 26},
        {"bpBuilt",            counted(G::bpBuilt, G::bpBuilt_num), all(0),                kNoEntries,     no, 27},
        {"stages",             list(G::stages),                     all(0),                kFirstRunForm,   8, 28},
        {"array_list",         rows(G::array_list),                 all(0),                kKeep,          no, 29},
        {"reward_box_money",   number(G::reward_box_money),         all(0),                kKeep,          17, 30},
        {"mall_guns",          list(G::mall_guns),                  all(0),                kEmptyStore,    18, 31},
        {"mall_guns_lvl",      list(G::mall_guns_lvl),              all(0),                kEmptyStore,    19, 32},
        {"mall_guns_star",     list(G::mall_guns_star),             all(0),                kEmptyStore,    20, 33},
        {"currNewguy",         number(G::currNewguy),               all(0),                kKeep,          21, 34},
        {"newGuyStep",         list(G::newGuyStep),                 all(0),                kKeep,          22, 35},
    };
    return keys;
}

// The keys that have a place in the given order, in that order.
std::vector<const StoredKey*> keysInOrder(int StoredKey::*order) {
    std::vector<const StoredKey*> keys;
    for (const StoredKey& key : storedKeys()) {
        if (key.*order != kNoPlace) keys.push_back(&key);
    }
    std::sort(keys.begin(), keys.end(),
              [order](const StoredKey* a, const StoredKey* b) { return a->*order < b->*order; });
    return keys;
}

// Finds a table entry by the address of its member. The address must belong to a member listed in
// the table: the result of the search is dereferenced without a test for "not found".
const StoredKey& storedKeyOf(const void* member) {
    const auto& keys = storedKeys();
    return *std::find_if(keys.begin(), keys.end(),
                         [member](const StoredKey& key) { return key.place.member == member; });
}

// Row 3 of "hero_skill" is stored under "hero_skill3", row 1 of "perks_list_" under
// "perks_list_1".
std::string rowKey(const StoredKey& key, std::size_t row) {
    return key.key + std::to_string(row);
}

// The part of the array that is in use. The count is clamped to 0..capacity because asking a span
// for more values than it has is undefined.
std::span<int> countedValues(const StoredKey& key) {
    const std::span<int> values = key.place.rows[0];
    return values.first(static_cast<std::size_t>(std::clamp(*key.place.count, 0, static_cast<int>(values.size()))));
}

// The setters called here flush on their own, so a form with several rows flushes once per row
// unless the caller holds a SaveScope.
void saveKey(const StoredKey& key) {
    const std::span<int> first = key.place.rows[0];
    switch (key.place.form) {
    case Form::number: gVar::SaveIntData(key.key, first[0]); break;
    case Form::list: gVar::setValueVectorByKey(key.key, first); break;
    case Form::counted: gVar::setValueVectorByKey(key.key, countedValues(key)); break;
    case Form::rows:
        for (std::size_t row = 0; row < key.place.rows.size(); ++row) {
            gVar::setValueVectorByKey(rowKey(key, row), key.place.rows[row]);
        }
        break;
    }
}

// The count and the list are one value: a count out of range or a list of
// another length is no list.
bool readCounted(const StoredKey& key) {
    const int count = *key.place.count;
    // The range test must come first: countedValues clamps, so a count of -1 would otherwise be
    // checked as a list of length 0 and accepted.
    return inRange(count, 0, static_cast<int>(key.place.rows[0].size())) &&
           gVar::getValueVectorByKey(key.key, countedValues(key));
}

// True when the values have to be replaced by the fallback pattern; a kept key counts as loaded
// even if its text was bad.
bool fallsBack(const StoredKey& key, bool read) {
    return !read && !key.fallback.keep;
}

void warnFallback(const std::string& key) {
    engine::Log::warning("gVar: stored \"" + key + "\" is missing or unreadable; it holds nothing");
}

// Replaces one row alone: damage in the skills of one hero leaves those of the others as they were
// read.
void fallBackRow(const StoredKey& key, std::size_t row) {
    warnFallback(rowKey(key, row));
    fill(key.place.rows[row], key.fallback.pattern);
}

void fallBack(const StoredKey& key) {
    warnFallback(key.key);
    // Clearing the count is enough, since countedValues and builtBlueprints stop at it; the old
    // entries behind it are not reached.
    if (key.place.form == Form::counted) {
        *key.place.count = 0;
        return;
    }
    for (const std::span<int> row : key.place.rows) fill(row, key.fallback.pattern);
}

// Reads the key. A row that cannot be read falls back at once; false when
// the key as a whole must fall back, with its group.
bool loadKey(const StoredKey& key) {
    const std::span<int> first = key.place.rows[0];
    switch (key.place.form) {
    // LoadIntData deals with missing and bad text itself, so a number always counts as loaded and
    // its fallback is not used.
    case Form::number: gVar::LoadIntData(key.key, first[0]); return true;
    case Form::list: return !fallsBack(key, gVar::getValueVectorByKey(key.key, first));
    // A bad count or list returns false here, and loadData then sets the count to 0.
    case Form::counted: return !fallsBack(key, readCounted(key));
    case Form::rows:
        for (std::size_t row = 0; row < key.place.rows.size(); ++row) {
            if (fallsBack(key, gVar::getValueVectorByKey(rowKey(key, row), key.place.rows[row]))) fallBackRow(key, row);
        }
        return true;
    }
    return true;
}

// The marker is read the way atoi reads it: only a missing marker or one
// reading as 0 starts a first run, so damage never wipes a played state.
int firstRunMarker() {
    const std::string text = store().getStringForKey(kFirstTimeKey);
    const int marker = UT::stringToInt(text);
    // A text such as "1x" reads as 1 with a warning, so the stored state is loaded and no first
    // run starts.
    if (!text.empty() && !UT::parseWholeInt(text)) {
        engine::Log::warning("gVar: stored \"" + std::string(kFirstTimeKey) + "\" is damaged; read as " +
                             std::to_string(marker));
    }
    return marker;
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
        // The marker may be the same array as ids or levels, so it is tested before the row is
        // changed. A free row is left as it is, whatever its other two columns hold.
        if (freeMarker[i] == -1) continue;
        const bool valid =
            inRange(ids[i], 0, gunRowCount() - 1) && levels[i] >= 1 && inRange(stars[i], 0, gVar::maxRarity);
        if (valid) continue;
        warnRepair(what + " row " + std::to_string(i));
        // All three columns are cleared together, which also sets the marker to -1, so the row
        // then counts as free.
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
// Runs reset() during static initialisation. It has to stay below the member definitions: globals
// of one source file are initialised from top to bottom, and reset() assigns to strings and
// pointers that must exist by then.
[[maybe_unused]] const bool kDefaultsSet = (gVar::reset(), true);
} // namespace

void gVar::reset() {
    for (const StoredKey& key : storedKeys()) {
        for (const std::span<int> row : key.place.rows) fill(row, key.beforeLoad);
    }

    // Hero records are built from the stored numbers by rebuildHero, so here they are simply
    // dropped.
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
    // No SaveScope may be open at this point. Its destructor would take the counter from 0 to -1,
    // and the next scope would raise it to 0 and so defer nothing.
    flushDeferral = 0;
    flushPending = false;
}

// ---- save scopes ----
gVar::SaveScope::SaveScope() {
    // Scopes nest by counting: saveHeroWp called inside another scope raises this to 2, and its
    // end does not flush yet.
    ++flushDeferral;
}

// Flushes when the outermost scope ends, and then only if something was written inside it.
gVar::SaveScope::~SaveScope() {
    if (--flushDeferral > 0 || !flushPending) return;
    flushPending = false;
    store().flush();
}

// Called after each write of the codec below. Inside a scope it just notes that a flush is due.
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
        // A missing key loads as 0, not as the value from reset(): without a stored "gold" the
        // 3000 set there becomes 0.
        out = 0;
        return;
    }
    // Stored texts are outside input: only a whole decimal int counts.
    if (const std::optional<int> value = UT::parseWholeInt(text)) {
        out = *value;
        return;
    }
    engine::Log::warning("gVar: stored \"" + key + "\" is not a number; kept " + std::to_string(out));
}

void gVar::setValueVectorByKey(const std::string& key, std::span<const int> values) {
    std::string text;
    // Each value is followed by a bar, the last one too, because parseList ignores what comes
    // after the last bar. 3 and 7 become "3|7|", and no values become an empty text.
    for (const int value : values) text += std::to_string(value) + "|";
    store().setStringForKey(key, text);
    flushUnlessDeferred();
}

bool gVar::getValueVectorByKey(const std::string& key, std::span<int> values) {
    const std::string text = store().getStringForKey(key);
    // An empty text is also what an empty list is saved as, so it is a valid read when no values
    // are expected and a missing list otherwise.
    if (text.empty()) return values.empty();
    // Numbers go into a scratch list first, so a text that fails halfway leaves the target values
    // untouched.
    std::vector<int> read;
    // The length must match exactly: "3|7|" is refused for a list of three, and nothing is padded
    // or cut.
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
    // Without the scope every key and every row would cause its own flush.
    SaveScope scope;
    for (const StoredKey& key : storedKeys()) saveKey(key);
}

void gVar::saveRestData() {
    // Sorted once on the first call; the table does not change afterwards. Keys without a place in
    // this order, such as gold, money and the owned guns, are not written here.
    static const std::vector<const StoredKey*> keys = keysInOrder(&StoredKey::restSaveOrder);
    SaveScope scope;
    for (const StoredKey* key : keys) saveKey(*key);
}

// Reads all keys, then empties damaged groups, then repairs single values. This order matters:
// groups are settled before the repairs look at their rows.
void gVar::loadData() {
    static const std::vector<const StoredKey*> keys = keysInOrder(&StoredKey::loadOrder);
    std::vector<Group> unreadGroups;
    for (const StoredKey* key : keys) {
        if (loadKey(*key)) continue;
        if (key->fallback.group == Group::none) {
            fallBack(*key);
        } else {
            // The group is only noted here. Emptying it at once would not last: if guns_id (22) is
            // bad, guns_lvl (23) and guns_star (24) are still to be read and would fill their
            // columns again.
            unreadGroups.push_back(key->fallback.group);
        }
    }
    for (const StoredKey& key : storedKeys()) {
        const Group group = key.fallback.group;
        // One unreadable list empties its whole group, because row i of the parallel lists
        // describes one gun; ids without their levels would describe no usable gun.
        if (group != Group::none && std::find(unreadGroups.begin(), unreadGroups.end(), group) != unreadGroups.end()) {
            fallBack(key);
        }
    }
    repairLoadedState();
}

// Whatever the stored texts hold, afterwards every index names a row of
// its table and every hero reference a held slot.
void gVar::repairLoadedState() {
    for (int h = 0; h < heroCount; ++h) {
        int& unlock = hero_unlock[static_cast<std::size_t>(h)];
        if (inRange(unlock, heroLocked, heroOnTrial)) continue;
        warnRepair("hero_unlock of hero " + std::to_string(h));
        // Hero 0 goes back to owned and the others to locked, as in the state before a load.
        unlock = h == 0 ? kHeroUnlockBeforeLoad.first : kHeroUnlockBeforeLoad.rest;
    }
    // Owned guns use the level as free marker, store rows the id. Guns and perks are repaired
    // before hero_wp is checked, so a hero slot pointing at a gun removed here is cleared further
    // down.
    repairGuns("guns", guns_id, guns_lvl, guns_star, guns_lvl);
    repairGuns("mall_guns", mall_guns, mall_guns_lvl, mall_guns_star, mall_guns);
    for (int list = 0; list < perkListCount; ++list) {
        for (int& id : perks[static_cast<std::size_t>(list)]) {
            // -1 stands for an empty place and passes. Each list has its own table, so the same id
            // can be valid in one list and out of range in another.
            if (id == -1 || inRange(id, 0, perkRowCount(list) - 1)) continue;
            warnRepair("perks_list_" + std::to_string(list) + " entry");
            id = -1;
        }
    }
    for (auto& places : hero_wp) {
        for (int place = 0; place < heroWpCount; ++place) {
            int& slot = places[static_cast<std::size_t>(place)];
            // Places below wpAttachment refer to gun slots. From there on the distance gives the
            // perk list: wpAttachment itself uses list 0, the place after it list 1.
            const bool held = place < wpAttachment ? holdsGun(slot) : holdsPerk(place - wpAttachment, slot);
            if (slot == -1 || held) continue;
            warnRepair("hero_wp reference");
            slot = -1;
        }
    }
    // Closes the gaps left by invalid rows and keeps the order: with a count of 4 and 2, 900, 5,
    // 7, where the table has no row 900, the list becomes 2, 5, 7 and the count 3. Loading has
    // already made sure that the count fits the array.
    const auto validBp = std::remove_if(bpBuilt.begin(), bpBuilt.begin() + bpBuilt_num,
                                        [](int row) { return !inRange(row, 0, gunRowCount() - 1); });
    if (validBp != bpBuilt.begin() + bpBuilt_num) warnRepair("bpBuilt");
    bpBuilt_num = static_cast<int>(validBp - bpBuilt.begin());
    for (auto& row : array_list) {
        // Entries may be negative, so the allowed range is symmetric around 0, and 0 is also the
        // value a bad entry gets.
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
    // Clearing first marks the rows behind the last store item as free; otherwise a shorter store
    // would keep guns from the previous one.
    mall_guns.fill(-1);
    mall_guns_lvl.fill(-1);
    mall_guns_star.fill(-1);
    // Items beyond the mirror's size are not stored.
    const std::size_t rows = std::min<std::size_t>(SD::storeItems.size(), storeMirrorSize);
    for (std::size_t i = 0; i < rows; ++i) {
        const GunInfo::SavedForm saved = SD::storeItems[i]->toSaved();
        mall_guns[i] = saved.id;
        mall_guns_lvl[i] = saved.level;
        mall_guns_star[i] = saved.rarity;
    }
    // The three mirror lists have places in this order, so this call writes them, together with
    // the other keys of that order.
    saveRestData();
}

void gVar::loadLocal2StoreItem() {
    SD::storeItems.clear();
    for (std::size_t i = 0; i < storeMirrorSize; ++i) {
        // Free rows are skipped, so the items move together and a gap in the mirror does not
        // survive the round trip.
        if (mall_guns[i] == -1) continue;
        // The id has to name a gun row, since the looked-up item is used without a test; after
        // loadData this holds through repairGuns.
        SD::storeItems.push_back(std::make_unique<GunInfo>(Stats_Guns::getItemAt(mall_guns[i])->name,
                                                           mall_guns_lvl[i], mall_guns_star[i], true));
    }
}

// ---- first run and start-up ----
void gVar::checkFirstTime() {
    if (firstRunMarker() != 0) return;
    // The marker and the new state share one flush when this scope ends.
    SaveScope scope;
    is_first_login = true;
    InitFirstGameData();
    SaveIntData(kFirstTimeKey, 1);
    saveData();
}

void gVar::InitFirstGameData() {
    // The fresh state differs from reset(), which fills these members with 0: here empty places
    // are -1 and skills are locked. The gun and weapon rows are emptied before the heroes are
    // unlocked, so nothing set while unlocking is wiped by these fills.
    hero_wp = filledRows<decltype(hero_wp)>(-1);
    hero_skill = filledRows<decltype(hero_skill)>(skillLocked);
    achieveAcceptReward.fill(0);
    guns_id.fill(-1);
    guns_lvl.fill(-1);
    guns_star.fill(-1);
    for (int h = 0; h < heroCount; ++h) {
        // checkFirstTime runs before loadData, so the values from reset() still apply and hero 0
        // is the one not locked.
        if (hero_unlock[static_cast<std::size_t>(h)] != heroLocked) unlockHero(h);
    }
    perks = filledRows<decltype(perks)>(-1);
    array_list = filledRows<decltype(array_list)>(0);
    fill(stages, kFirstRunStages);
    reward_box_money = 0;
    for (const auto& row : Stats_Guns::itemAr) {
        if (row->type < Stats_Guns::typeCount && row->pre.startBp) insertBp(row->index);
    }
    // The bag comes first because the store rows draw their weapon types from it.
    SD::addStoreBag();
    SD::createStore();
}

void gVar::Init() {
    Data2::getChannel();
    platform = 1;
    // Comes before loadData so that a first run is already in the store when it is read; the load
    // then takes the same path for new and old players.
    checkFirstTime();
    loadData();
    if (money < lowestMoney) {
        money = repairedMoney;
        // Saved by itself at once, so the corrected amount does not depend on a later full save.
        saveStored(&money);
    }
    if (release == 0) {
        // With release at 0 the loaded progress is replaced in memory: the first eight stages are
        // open and the others closed. Nothing is saved at this point.
        stages.fill(-1);
        std::fill_n(stages.begin(), kStagesOpenWithoutRelease, 0);
    }
    // The bag is not among the stored keys, so it is filled on every start.
    SD::addStoreBag();
    loadLocal2StoreItem();
    // Hero records come last because they look up guns and perks through the loaded and repaired
    // slots.
    for (int h = 0; h < heroCount; ++h) rebuildHero(h);
    engine::Log::info(is_first_login ? "gVar: first run, new player state saved" : "gVar: player state loaded");
}

// Replaces the hero's record with one made from the stored numbers, so changes held only in the
// old record are lost. A locked hero has no record, and code using heroes must expect a null
// pointer there.
void gVar::rebuildHero(int hero) {
    const auto h = static_cast<std::size_t>(hero);
    if (hero_unlock[h] == heroLocked) {
        heroes[h].reset();
        return;
    }
    auto record = createHeroInfo(hero, hero_level[h], hero_exp[h], hero_status[h]);
    const auto& places = hero_wp[h];
    // An empty or unheld slot is skipped, which leaves the field as createHeroInfo set it. Guns
    // are fetched by slot, while perks are held by key, from list 0 for the attachment and list 1
    // for the equipment.
    if (holdsGun(places[wpPrimary])) record->primary = gunOfSlot(places[wpPrimary]);
    if (holdsGun(places[wpSecondary])) record->secondary = gunOfSlot(places[wpSecondary]);
    if (holdsPerk(0, places[wpAttachment])) record->attachment = perkKeyOfSlot(0, places[wpAttachment]);
    if (holdsPerk(1, places[wpEquipment])) record->equipment = perkKeyOfSlot(1, places[wpEquipment]);
    // The record is stored before the skills are reloaded, because reloadSkillData is given only
    // the hero's index.
    heroes[h] = std::move(record);
    reloadSkillData(hero);
}

// ---- grouped saves ----
void gVar::saveStored(const void* member) {
    // Takes the address of a member from the table, as in saveStored(&money), and writes that key
    // in its own form.
    saveKey(storedKeyOf(member));
}

void gVar::saveHeroWp() {
    // hero_wp has one key per hero, and the scope turns those writes into a single flush.
    SaveScope scope;
    saveStored(&hero_wp);
}

void gVar::saveLineUps() {
    SaveScope scope;
    saveStored(&array_list);
}

void gVar::saveGunData() {
    // The three lists describe the same guns row by row, so they are written and flushed together.
    SaveScope scope;
    for (const void* member : std::initializer_list<const void*>{&guns_id, &guns_lvl, &guns_star}) {
        saveStored(member);
    }
}

std::span<const int> gVar::builtBlueprints() {
    // A view into bpBuilt, not a copy: it shows later changes to the entries but keeps the length
    // from the time of the call. Clamping keeps that length within the array.
    return std::span<const int>(bpBuilt).first(static_cast<std::size_t>(std::clamp(bpBuilt_num, 0, bpCapacity)));
}
