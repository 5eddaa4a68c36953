#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/TStructExtra.h"

class GunInfo;

// The gun table and its row record. One record type serves three uses:
//   table row    in itemAr, read-only once Init has run;
//   owned copy   a GunInfo's copy scaled to its level and rarity (fields
//                marked "copy" below are 0 in table rows);
//   battle copy  the weapon handler's copy of an owned copy, which also keeps
//                the ammunition state (fields marked "battle").
//
// Fields (in storage order) with the words the rest of the game uses for
// them; the self-explanatory ones are left out:
//   name / nameCopy            key / the copy shots and gun views compare and show
//   altName / nickname         display name / name shown at rarities 3 and 5
//   price                      copy: sell and upgrade price basis
//   type                       weapon type 0..10, specialType for the rest
//   damage / fullDamage        per shot (copy: per pellet) / copy: before the split
//   knockback                  push given to corpses
//   dismemberChance            chance that a corpse falls apart
//   splashRadius / splashFactor  area hits; radius 0 = none
//   clipSize / spareClips      shots per clip / reserve clips
//   range                      the range stat, in 10 px steps
//   spread / fireDelay         copy: 10 - accuracy x 0.1 / ticks between shots
//   fireMode                   0 single shot, 1 automatic, 2 burst
//   muzzleEffect / hitEffect / casing  effects per shot
//   legPose                    "body" or "legup1"
//   armIdle / armFire / armReload  arm animations while held
//   bodyIdle                   the body's idle animation label
//   description / bonusDescription  the gun views' texts
//   muzzleAcross / muzzleDown  start offset of a shot (down stored negated)
//   aimReach                   fire-stick aim length and camera focus (0 = 120)
//   headshotBonus / critDamageBonus  added to the multipliers 1.4 and 1.3
//   critChanceBonus            added to the attacker's critical chance
//   igniteChance / freezeChance / poisonChance / electrocuteChance  element chances
//   fifthStatusChance          starts the target's 90-tick status
//   detectionModifier          negative: bots spot the holder later
//   fullAmmo / clipAmmo / reserveAmmo / fullReserve  battle: ammunition state
//   gunHeight                  barrel height above the fighter's origin
//   rarity / index             copy: 0..5 / the gun id, position in itemAr
//   shotParams                 read by the bullet kind
//   pre / bonus                override records for every copy / rarity 5 copies
//   bulletKind                 0 fires nothing, 1..13 the bullet classes
class Stats_Guns {
public:
    static constexpr int typeCount = 11; // weapon types 0..10 with their own lists
    static constexpr int specialType = 11;
    static constexpr int shotParamCount = 7;
    // Bound on the draws of getRandomGunId for one type.
    static constexpr int maxGunIdDraws = 100;
    using ShotParams = std::array<float, shotParamCount>;

    // What one line of the gun table gives a new row.
    struct TableRow {
        int type = 0;
        std::string name;
        std::string altName; // empty: the name
        std::string nickname;
        float damage = 0;
        int clipSize = 0;
        int range = 0;
        float accuracy = 0;
        float rateOfFire = 0;
        int muzzleAcross = 0;
        int muzzleDown = 0; // the row keeps it negated
        std::string fireSound;
        int bulletKind = 0;
        ShotParams shotParams{};
        std::string description;
        std::string bonusDescription;
        TStructExtra pre;
        TStructExtra bonus;
    };

    std::string name;
    std::string nameCopy;
    std::string altName;
    std::string nickname;
    int price = 0;
    int type = 0;
    float damage = 0;
    float fullDamage = 0;
    float knockback = 0;
    float dismemberChance = 0;
    float splashRadius = 0;
    float splashFactor = 0;
    int clipSize = 0;
    int spareClips = 0;
    int range = 0;
    float spread = 0;
    int fireMode = 0;
    float fireDelay = 0;
    std::string muzzleEffect;
    std::string hitEffect;
    std::string casing;
    std::string legPose;
    std::string armIdle;
    std::string armFire;
    std::string armReload;
    std::string bodyIdle;
    std::string description;
    std::string bonusDescription;
    float muzzleAcross = 0;
    float muzzleDown = 0;
    float accuracy = 0;
    float rateOfFire = 0;
    bool noHeadshot = false;
    float headshotBonus = 0;
    float critDamageBonus = 0;
    float aimReach = 0;
    float critChanceBonus = 0;
    float spreadGrowth = 0;
    float ammoPerShot = 0;
    int pellets = 0;
    int burstLength = 0;
    float igniteChance = 0;
    float freezeChance = 0;
    float poisonChance = 0;
    float electrocuteChance = 0;
    float selfDamageFactor = 0;
    int detectionModifier = 0;
    float fifthStatusChance = 0;
    bool noHitEffect = false;
    bool explosive = false;
    bool melee = false;
    int reflectStrength = 0;
    int soundRepeatDelay = 0;
    bool noCritical = false;
    bool noAmmo = false;
    bool singleMagazine = false;
    bool endlessReserve = false;
    bool alternateHands = false;
    bool locked = false;
    int fullAmmo = 0;
    float clipAmmo = 0;
    int gunHeight = 0;
    int reserveAmmo = 0;
    int fullReserve = 0;
    int rarity = 0;
    int index = 0;
    ShotParams shotParams{};
    TStructExtra pre;
    std::string fireSound;
    int bulletKind = 0;
    TStructExtra bonus;
    std::string impactSound;

    // All rows in table order; a row's position is its gun id.
    static std::vector<std::unique_ptr<const Stats_Guns>> itemAr;
    // The rows of each weapon type 0..10 in table order (special rows in none).
    static std::vector<std::vector<const Stats_Guns*>> typeAr;
    // Per weapon type the highest row damage, truncated (damage bar scale).
    static std::vector<int> impactAr;

    // Builds the table, replacing any earlier build; returns 1.
    static int Init();
    // Appends a row made of a table line, the defaults of its type and the
    // base defaults.
    static void addItem(TableRow line);

    // Lookups never answer null: whatever they miss falls back to row 0.
    static const Stats_Guns* getItemOb(const std::string& name);
    // For gun ids from saves and server records.
    static const Stats_Guns* getItemAt(int index);
    static const Stats_Guns* getTypeAr(int type);
    static const Stats_Guns* getFocusFromType(int type, int n);
    static const Stats_Guns* getRandomFromType(int type);
    // A random gun among the built blueprints (gun ids in the order
    // obtained); type -1 means any type. Without a built blueprint of the
    // type it answers the type's first gun (row 0 for type -1 and for types
    // without a list) and draws nothing; should maxGunIdDraws draws all miss,
    // it answers the first built gun of the type in table order.
    static std::string getRandomGunId(int type, std::span<const int> builtBlueprints);

    static std::unique_ptr<Stats_Guns> cloneStats(const Stats_Guns& row);
    static std::unique_ptr<Stats_Guns> clone(const std::string& name);
    static std::unique_ptr<Stats_Guns> getStatsAtLevel(const std::string& name, int level);
    // The factor is the same for every gun; the name is only the caller's label.
    static float getDamageAtLevel(const std::string& name, int level);

    static void checkExtraPre(const TStructExtra& record, Stats_Guns& row);
    static void setGunInfoStats(GunInfo& gun);
    // Gold for an upgrade, from the price of the gun's copy (of the copy it
    // would have when none is computed yet) and its level.
    static int getUpgradeCost(const GunInfo& gun);
    static float getUpgradeChance(int step);
    // One modification attempt: 1 when it succeeded. The step is the
    // caller's to advance.
    static int upgradeGun(GunInfo& gun);

private:
    static void addTableRows();
    static const Stats_Guns* firstRow();
    void setBaseDefaults();
    void setTypeDefaults();
};
