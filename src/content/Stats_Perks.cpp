/*
 * Builds the perk table and answers lookups in it. Init empties everything and runs the table rows
 * through addItem, which makes one row each, gives it its positions and files it in the lists that
 * suit it. itemAr owns the rows and the other lists only point at them, so a rebuild invalidates
 * any row pointer handed out before. Lookups that miss fall back on the first row of the table.
 */
#include "content/Stats_Perks.h"

#include "content/Stats_Misc.h"
#include "core/UT.h"

std::vector<std::unique_ptr<const Stats_Perks>> Stats_Perks::itemAr;
Stats_Perks::List Stats_Perks::perkAr;
Stats_Perks::List Stats_Perks::perk0Ar;
Stats_Perks::List Stats_Perks::perk1Ar;
Stats_Perks::List Stats_Perks::perk2Ar;
Stats_Perks::List Stats_Perks::flawAr;
Stats_Perks::List Stats_Perks::traitAr;
Stats_Perks::List Stats_Perks::weapAr;
Stats_Perks::List Stats_Perks::streakAr;
Stats_Perks::List Stats_Perks::lockedAr;
Stats_Perks::List Stats_Perks::poopAr;
Stats_Perks::List Stats_Perks::armorAr;
std::array<Stats_Perks::List, 2> Stats_Perks::perks;

namespace {

constexpr float kLowestPrice = 70;
constexpr float kHighestPrice = 1000;

template <typename Container>
int listSize(const Container& list) {
    return static_cast<int>(list.size());
}

Stats_Perks::List* tierList(int type) {
    switch (type) {
    case Stats_Perks::typePerk0: return &Stats_Perks::perk0Ar;
    case Stats_Perks::typePerk1: return &Stats_Perks::perk1Ar;
    case Stats_Perks::typePerk2: return &Stats_Perks::perk2Ar;
    default: return nullptr;
    }
}

// The list whose position a row of this type keeps as its category index.
Stats_Perks::List* indexedList(int type) {
    switch (type) {
    case Stats_Perks::typeFlaw: return &Stats_Perks::flawAr;
    case Stats_Perks::typeTrait: return &Stats_Perks::traitAr;
    case Stats_Perks::typeStreak: return &Stats_Perks::streakAr;
    default: return nullptr;
    }
}

// Rows of typeNone and typeGoldBar join no list here, and locked and junk rows are listed without
// a number, so all four types keep a categoryIndex of -1.
void addToCategory(Stats_Perks& row) {
    const Stats_Perks* entry = &row;
    if (Stats_Perks::List* tier = tierList(row.type)) {
        // A perk is numbered across all tiers, not within its own: "regen1" is first in perk1Ar
        // but follows 11 tier 0 perks, so it gets 11.
        row.categoryIndex = listSize(Stats_Perks::perkAr);
        tier->push_back(entry);
        Stats_Perks::perkAr.push_back(entry);
    } else if (Stats_Perks::List* list = indexedList(row.type)) {
        row.categoryIndex = listSize(*list);
        list->push_back(entry);
    } else if (row.type == Stats_Perks::typeAttachment) {
        row.categoryIndex = listSize(Stats_Perks::weapAr);
        Stats_Perks::weapAr.push_back(entry);
        Stats_Perks::perks[0].push_back(entry);
    } else if (row.type == Stats_Perks::typeLocked) {
        Stats_Perks::lockedAr.push_back(entry);
    } else if (row.type == Stats_Perks::typeJunk) {
        Stats_Perks::poopAr.push_back(entry);
    }
}

} // namespace

void Stats_Perks::Init() {
    clearTable();
    addTableRows();
}

void Stats_Perks::clearTable() {
    // The lists go before itemAr destroys the rows they point at. A list left out here would keep
    // dangling pointers after a second Init.
    for (List* list : {&perkAr, &perk0Ar, &perk1Ar, &perk2Ar, &flawAr, &traitAr, &weapAr, &streakAr, &lockedAr,
                       &poopAr, &armorAr, &perks[0], &perks[1]}) {
        list->clear();
    }
    itemAr.clear();
}

void Stats_Perks::addItem(int type, const std::string& key, const std::string& name, const std::string& equipmentName,
                          float value, float level, const std::string& pairedKey, const std::string& description) {
    auto row = std::make_unique<Stats_Perks>();
    row->type = type;
    row->key = key;
    row->keyCopy = key;
    row->name = name;
    row->equipmentName = equipmentName;
    row->value = value;
    row->level = level;
    row->pairedKey = pairedKey;
    row->description = description;
    row->price = static_cast<int>(
        UT::getLinearRange(level, static_cast<float>(Stats_Misc::maxLvl), kLowestPrice, kHighestPrice));
    // Each position is the list size before the push. "spawn1" gets index 4, categoryIndex 3 and
    // equipmentIndex 2, because "none" is no perk and "theif" has no equipment name.
    row->index = listSize(itemAr);
    addToCategory(*row);
    if (!equipmentName.empty()) {
        row->equipmentIndex = listSize(armorAr);
        armorAr.push_back(row.get());
        perks[1].push_back(row.get());
    }
    // Moving the pointer leaves the row at the same address, so the entries already put in the
    // lists stay valid, also when itemAr grows.
    itemAr.push_back(std::move(row));
}

// Relies on "none" being the first table row. An empty table is built first, so that front() has a
// row to return.
const Stats_Perks* Stats_Perks::noneRow() {
    if (itemAr.empty()) Init();
    return itemAr.front().get();
}

const Stats_Perks* Stats_Perks::getItemOb(const std::string& key) {
    for (const auto& row : itemAr) {
        if (row->key == key) return row.get();
    }
    return noneRow();
}

const Stats_Perks* Stats_Perks::getItemAt(int index) {
    // The range is checked before the cast, since a negative int would turn into a huge unsigned
    // position.
    if (index < 0 || index >= listSize(itemAr)) return noneRow();
    return itemAr[static_cast<std::size_t>(index)].get();
}

const Stats_Perks* Stats_Perks::getListItem(const List& list, int position) {
    if (position < 0 || position >= listSize(list)) return noneRow();
    return list[static_cast<std::size_t>(position)];
}

const Stats_Perks* Stats_Perks::getPerkItem(int list, int position) {
    if (list < 0 || list >= static_cast<int>(perks.size())) return noneRow();
    return getListItem(perks[static_cast<std::size_t>(list)], position);
}

// Everything but attachments and junk counts as equipment, including an unknown key, which
// getItemOb turns into the "none" row.
int Stats_Perks::getGunType(const std::string& key) {
    switch (getItemOb(key)->type) {
    case typeAttachment: return kindAttachment;
    case typeJunk: return kindJunk;
    default: return kindEquipment;
    }
}
