#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Label;
}
namespace engine::skeleton {
class Armature;
}
class GunInfo;
class UnitInfo;

// Up to eleven ints of a class row (stat ends, frames, perk kinds, gun
// types); unused places hold -1.
struct tag2 {
    static constexpr int capacity = 11;

    // Places beyond eleven are dropped.
    tag2(std::initializer_list<int> list = {});
    // -1 outside the eleven places.
    int operator[](int place) const;

    std::array<int, capacity> values;
};

// Two keys of a class row (traits, killstreaks).
struct tagStr2 {
    std::string first;
    std::string second;
};

// The table of the nine hero classes, with the experience and armour
// formulas and the default and random weapon of a class. A row's position
// is the class id that squad codes carry.
class Stats_Classes {
public:
    std::string key;
    std::string name;
    float scale = 1; // body scale of the fighter view
    tag2 health;     // each stat pair: level 1, top level
    tag2 crit;
    tag2 aim;
    tag2 mobile;
    tag2 aggro;
    tag2 frames;    // first and last frame number of the class
    tag2 perkKinds; // per tier: 0 perk0Ar, 1 perk1Ar, 2 perk2Ar
    tagStr2 traits;
    tagStr2 killstreaks;
    tag2 primaryTypes; // the first is the class default
    tag2 secondaryTypes;
    std::string description;
    int index = 0;

    static std::vector<std::unique_ptr<const Stats_Classes>> itemAr;
    // Classes of random campaign bots.
    static const std::vector<std::string> classesBasic;
    // Hero variant keys that name a class.
    static const std::vector<std::string> classesAll;

    // Builds the table, replacing any earlier build.
    static void Init();
    static void addItem(const std::string& key, const std::string& name, float scale, const tag2& health,
                        const tag2& crit, const tag2& aim, const tag2& mobile, const tag2& aggro, const tagStr2& traits,
                        const tagStr2& killstreaks, const tag2& frames, const tag2& perkKinds,
                        const tag2& primaryTypes, const tag2& secondaryTypes, const std::string& description);

    // Lookups never answer null: whatever they miss falls back to row 0.
    static const Stats_Classes* getItemOb(const std::string& key);
    // For class ids from squad codes.
    static const Stats_Classes* getItemAt(int index);

    // "health", "crit", "aim", "mobile" or "aggro" on the class's line from
    // level 1 to the top level; 0 for an unknown class or stat.
    static float getStat(int level, const std::string& classKey, const std::string& statName);
    static float getArmor(int level);
    // Experience for defeating a fighter of the level.
    static int getUnitExp(int level);
    // Experience a hero of the level needs for the next one.
    static int getNextExp(int level);

    // Slot "primary" takes the primary types, any other the secondary ones.
    static std::unique_ptr<GunInfo> getDefaultWeapon(const std::string& classKey, const std::string& slot);
    // A random gun of the slot's default type at a rarity drawn from the
    // weight list (each entry one rarity); rarity 0 for an empty list.
    static std::unique_ptr<GunInfo> getRandomWeapon(const std::string& classKey, const std::string& slot,
                                                    std::span<const int> rarityWeights);

    // The preview pose of a hero worn to that condition; empty for a hero
    // who needs no rest.
    static std::string conditionAnimation(int condition);
    // Fills the label (when given) with the hero's condition word and colour
    // and answers the preview animation to play for that condition.
    static std::string setActiveStatus(engine::Label* label, const UnitInfo& hero);
    // As above, and plays that animation on the armature (when given) with
    // the animation's own fade-in and loop count.
    static std::string setActiveStatus(engine::Label* label, const UnitInfo& hero,
                                       engine::skeleton::Armature* armature);

    // A new level-1 hero the player does not own (bots, campaign enemies,
    // story heroes); the variant key fixes parts of it, and an empty class
    // key means "eng". Defined with the hero generator.
    static std::unique_ptr<UnitInfo> newHero(const std::string& classKey, const std::string& variant,
                                             const std::string& name);

private:
    static void addTableRows();
    static const Stats_Classes* findRow(const std::string& key);
    static const Stats_Classes* firstRow();
    static int defaultType(const std::string& classKey, const std::string& slot);
};
