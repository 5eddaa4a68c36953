#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

// The perk table and its row record: perks of three tiers, flaws, class
// traits, weapon attachments, killstreaks, locked slots and hidden skills,
// the gold bar and the junk items. A row's key is the skill name that
// battle rules look up in a fighter's skill list.
//
// Row positions are ids: saves and server records keep positions in
// perks[0] (attachments), perks[1] (equipment) and in the three tier lists,
// so rows are only ever appended, in table order.
class Stats_Perks {
public:
    using List = std::vector<const Stats_Perks*>;

    enum Type {
        typeNone = -1,
        typePerk0 = 0,
        typePerk1 = 1,
        typePerk2 = 2,
        typeFlaw = 3,
        typeTrait = 4,
        typeAttachment = 5,
        typeStreak = 6,
        typeLocked = 7,
        typeGoldBar = 8,
        typeJunk = 9,
    };

    // Item kinds, in the number space that continues the weapon types.
    static constexpr int kindAttachment = 11;
    static constexpr int kindEquipment = 12;
    static constexpr int kindJunk = 13;

    int type = typeNone;
    std::string key;
    std::string keyCopy;
    std::string name;
    std::string equipmentName; // empty for rows that are not equipment
    float value = 0;           // the skill value of the key
    float level = 0;           // basis of the price
    std::string pairedKey;     // a perk's opposite flaw
    std::string description;
    int price = 0;
    int index = 0;          // position in itemAr
    int categoryIndex = -1; // position in the row's category list
    int equipmentIndex = -1; // position in armorAr, for equipment rows

    static std::vector<std::unique_ptr<const Stats_Perks>> itemAr; // owns the rows
    static List perkAr; // tiers 0, 1 and 2 together
    static List perk0Ar;
    static List perk1Ar;
    static List perk2Ar;
    static List flawAr;
    static List traitAr;
    static List weapAr;
    static List streakAr;
    static List lockedAr;
    static List poopAr;
    static List armorAr;
    // [0] the weapon attachments (as weapAr), [1] the equipment (as armorAr).
    static std::array<List, 2> perks;

    // Builds the table, replacing any earlier build.
    static void Init();
    static void addItem(int type, const std::string& key, const std::string& name, const std::string& equipmentName,
                        float value, float level, const std::string& pairedKey, const std::string& description);

    // Lookups never answer null: whatever they miss is the "none" row.
    static const Stats_Perks* getItemOb(const std::string& key);
    // For positions from saves and server records.
    static const Stats_Perks* getItemAt(int index);
    static const Stats_Perks* getListItem(const List& list, int position);
    // An inventory item: list 0 the attachments, 1 the equipment.
    static const Stats_Perks* getPerkItem(int list, int position);

    static int getGunType(const std::string& key);

private:
    static void clearTable();
    static void addTableRows();
    static const Stats_Perks* noneRow();
};
