/*
 * Builds the weapon table as one local array and passes its rows to addItem one by one, from top
 * to bottom. The first number of a row is its group: groups 0 to 10 hold five rows each, so group
 * g starts at position 5 * g (Knife, group 2, sits at 10), and group 11 fills positions 55 to 65.
 * A row ends in two designated lists. Where the second list names a field that also has a column,
 * it gives the resulting figure, not the increase: P90 has 60 in its column and clipSize 90 for
 * "+50% Bigger Clip".
 */
#include "content/Stats_Guns.h"

// Records name only the fields they set; g++ 12 still warns about the
// members a designated list skips.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using TableRow = Stats_Guns::TableRow;

// Shared by 31 rows: all of groups 0, 1, 3, 4, 6 and 7, plus the turret row of group 11. Each of
// them has 1 in the column just before, and the seven values belong with that number: the third
// slot is 0xffffc4 here, but 0.5f in the SMAWG row, which has 8, and 4 in the MK32 row, which has
// 9. Keep a set and its number together when copying a row. An edit here changes all 31 rows; to
// alter a single gun, write a list of its own in the row, as Laser Cutter does while keeping the
// number 1.
constexpr Stats_Guns::ShotParams A{1, 3.5f, 0xffffc4, 0.3f, 1.5f, 0xffffc4, 0.6f};
// Used by the five rows of group 5, each time after the number 5. It differs from A in two slots
// only: the third is 0xcccccc instead of 0xffffc4, and the sixth is 0xeeeeee instead of 0xffffc4.
// The other five values are equal but not linked, so a change to A that should hold for these rows
// as well has to be made in both places.
constexpr Stats_Guns::ShotParams B{1, 3.5f, 0xcccccc, 0.3f, 1.5f, 0xeeeeee, 0.6f};
// Value-initialised, so every field has its default. The group 2 rows pass it after the number 7;
// env, Empty, fire, acid, firebeam and icebeam pass it after 0. Members skipped in a row's
// designated lists get their defaults in the same way: the second list of Knife sets
// critChanceBonus and dismemberChance and nothing else. Names in such a list must follow the order
// in which the struct declares them, or the row does not compile. That is why poisonChance comes
// before hitEffect in the Acid Hound row and before armIdle in the Shuriken row.
constexpr Stats_Guns::ShotParams O{};
// Stands in the second caption column of every group 11 row. From env to bomb it fills the first
// caption column too, while Betsy and Shuriken leave that one empty. It says nothing about the
// lists that follow: Betsy and Shuriken still carry a filled second list (Betsy sets pellets to 2
// and rateOfFire to 5), whereas the nine rows from env on end in an empty one.
constexpr const char* kErr = "ERROROROR2@@";

} // namespace

// Row positions are gun ids kept in saves and server records: rows are only
// ever appended.
void Stats_Guns::addTableRows() {
    // clang-format off
    const TableRow rows[] = {
        {0, "TAC 45", "", "45 Tactical", 12, 12, 66, 70, 5, 12, -8, "S_TAC45", 1, A, "Balanced", "+10% Critical Chance", {.startBp = true}, {.poisonChance = 0.1f}},
        {0, "Five Seven", "", "Popper", 7, 12, 56, 60, 8, 12, -8, "S_FiveSeven", 1, A, "Fastest Fire Rate,Burst Fire", "5 Round Burst Fire", {.startBp = true}, {.burstLength = 5}},
        {0, "P99", "", "Licence to Kill", 15, 10, 66, 75, 4, 15, -8, "S_P99", 1, A, "Low Detection", "50% Headshot Damage", {.startBp = true, .detectionModifier = -40}, {.headshotBonus = 0.5f}},
        {0, "Crossbow", "", "Bolt Sticker", 55, 1, 76, 80, 1, 15, -8, "S_Crossbow", 1, A, "Most Accurate", "Electrocutes Enemies", {.startBp = true, .armIdle = "pistol", .armFire = "pistol", .armReload = "magnum"}, {.electrocuteChance = 1}},
        {0, "Desert Eagle", "", "Jericho", 25, 7, 60, 60, 2, 15, -8, "S_DEagle", 1, A, "Highest Impact", "+75% Fire Rate", {.startBp = true, .armIdle = "magnum", .armFire = "magnum", .armReload = "pistol"}, {.rateOfFire = 3.5f}},
        {1, "Bizon", "", "Righteous Bizon", 6, 64, 66, 50, 8, 15, -8, "S_Bizon", 1, A, "Balanced", "Chance to Ignite Enemies", {.startBp = true}, {.igniteChance = 0.05f}},
        {1, "Vector", "", "Greaser", 2, 25, 50, 60, 9.5f, 15, -8, "S_Vector", 1, A, "Fastest Fire Rate", "Chance to Poison Enemies", {.startBp = true, .legPose = "legup1"}, {.poisonChance = 0.05f}},
        {1, "UMP 45", "", "Cleaner", 7, 30, 76, 70, 7, 15, -8, "S_UMP", 1, A, "Most Accurate", "+25% Critical and Headshot Damage", {.startBp = true}, {.headshotBonus = 0.25f, .critDamageBonus = 0.25f}},
        {1, "MTAR", "", "Tavor", 8, 35, 60, 60, 7, 15, -8, "S_MTAR", 1, A, "Highest Impact, Burst Fire", "5 Round Burst", {.startBp = true, .armIdle = "top", .armFire = "top", .armReload = "bullpup"}, {.burstLength = 5}},
        {1, "P90", "", "RCP 90", 5, 60, 56, 50, 9, 15, -8, "S_P90", 1, A, "Largest Ammo", "+50% Bigger Clip", {.startBp = true, .armIdle = "top", .armFire = "top", .armReload = "top"}, {.clipSize = 90}},
        {2, "Knife", "", "First Blood", 35, 0, 5, 100, 7, 8, -8, "S_Knife", 7, O, "Fastest Fire Rate", "+30% Critical Chance", {.startBp = true, .alternateHands = 1, .noAmmo = 1, .melee = 1, .noHeadshot = 1}, {.critChanceBonus = 0.3f, .dismemberChance = 1}},
        {2, "Club", "", "Kelm Iron", 65, 0, 11, 100, 3, 8, -8, "S_Club", 7, O, "Longest Range", "Going, going, gone!", {.legPose = "body", .alternateHands = 1, .noAmmo = 1, .melee = 1, .noHeadshot = 1, .splashRadius = 60, .splashFactor = 1, .knockback = 15}, {.knockback = 45}},
        {2, "Axe", "", "Big Willy", 45, 0, 7, 100, 6, 8, -8, "S_Axe", 7, O, "Balanced", "+100% Critical Damage", {.legPose = "body", .alternateHands = 1, .noAmmo = 1, .melee = 1, .noHeadshot = 1}, {.critDamageBonus = 1, .dismemberChance = 1}},
        {2, "Katana", "", "Tamsuke Orinaga", 70, 0, 10, 100, 2, 8, -8, "S_Katana", 7, O, "Highest Impact", "Reflects More Projectiles", {.legPose = "body", .alternateHands = 1, .noAmmo = 1, .melee = 1, .noHeadshot = 1, .splashRadius = 60, .splashFactor = 1, .reflectStrength = 4}, {.dismemberChance = 1, .reflectStrength = 7}},
        {2, "Stun Baton", "", "Sick Stick", 65, 0, 5, 100, 3, 8, -8, "S_Stun", 7, O, "Electrocutes Enemies", "Poisons Enemies", {.legPose = "body", .electrocuteChance = 1, .alternateHands = 1, .noAmmo = 1, .melee = 1, .noHeadshot = 1, .splashRadius = 60, .splashFactor = 1}, {.poisonChance = 1}},
        {3, "Honey Badger", "", "Crazy Badger", 10, 30, 66, 70, 8, 15, -8, "S_HBadger", 1, A, "Low Detection", "Bullets are split into 3", {.startBp = true, .detectionModifier = -40}, {.pellets = 3, .damage = 13}},
        {3, "XM8A1", "", "Harbinger", 11, 30, 66, 70, 7, 15, -8, "S_XM8", 1, A, "Balanced", "+15% Crit Chance", {}, {.critChanceBonus = 0.3f}},
        {3, "AK12", "", "Iron Curtain", 12, 32, 60, 60, 9, 17, -8, "S_AK12", 1, A, "Highest Impact", "Chance to Poison Enemies", {}, {.poisonChance = 0.1f}},
        {3, "FAL OSW", "", "Peacekeeper", 20, 18, 80, 80, 5, 15, -8, "S_FAL", 1, A, "Most Accurate, Semi-Auto", "+50% Headshot Damage", {}, {.headshotBonus = 0.5f}},
        {3, "ARX 160", "", "Future Soldier", 9, 40, 66, 75, 9, 15, -8, "S_ARX", 1, A, "Largest Ammo, Burst Fire", "5 Round Burst", {}, {.burstLength = 5}},
        {4, "BM9", "", "Tequilas", 10, 24, 66, 70, 8, 15, -8, "S_BM9", 1, A, "Balanced", "+20% Critical Chance", {.startBp = true, .alternateHands = 1}, {.critChanceBonus = 0.2f}},
        {4, "Judge", "", "Executioners", 30, 12, 50, 80, 5, 15, -8, "S_Judge", 1, A, "Most Accurate", "+50% Headshot Damage", {.armIdle = "magnum2", .armFire = "magnum2", .armReload = "magnum2", .alternateHands = 1}, {.headshotBonus = 0.5f}},
        {4, "Sawed-Off", "", "Hand Cannons", 35, 4, 40, 40, 4, 15, -8, "S_SOff", 1, A, "Highest Impact", "+10% Crit Chance, +25% Crit Damage", {.armIdle = "magnum2", .armFire = "magnum2", .armReload = "magnum2", .alternateHands = 1, .pellets = 5}, {.critChanceBonus = 0.1f, .critDamageBonus = 0.25f}},
        {4, "Uzi", "", "Avengers", 10, 64, 50, 50, 9, 15, -8, "S_Uzi", 1, A, "Fastest Fire Rate", "Chance to Ignite Enemies", {.alternateHands = 1}, {.igniteChance = 0.05f}},
        {4, "FMG9", "", "Ballers", 12, 60, 70, 60, 8, 15, -8, "S_FMG", 1, A, "Longest Range", "+25% Critical and Headshot Damage", {.alternateHands = 1}, {.headshotBonus = 0.25f, .critDamageBonus = 0.25f}},
        {5, "Intervention", "", "Rehab", 60, 5, 80, 90, 2, 20, -8, "S_Interv", 5, B, "Low Detection", "Extremely Low Detection", {.startBp = true, .detectionModifier = -40}, {.detectionModifier = -100}},
        {5, "Lynx", "", "Farsight", 40, 6, 100, 75, 4, 20, -8, "S_Lynx", 5, B, "Longest Range", "+100% Increased Vision", {}, {.aimReach = 0.5f}},
        {5, "L115", "", "AWP", 70, 3, 80, 90, 1, 20, -8, "S_L115", 5, B, "Highest Impact", "+50% Headshot Damage", {}, {.headshotBonus = 0.5f}},
        {5, "MK14", "", "Marksman", 20, 12, 70, 90, 5, 20, -8, "S_MK14", 5, B, "Most Accurate", "Perfect Accuracy", {.armIdle = "rifle", .armFire = "rifle", .armReload = "sniper"}, {.accuracy = 100}},
        {5, "G36R", "", "Wildcat", 17, 24, 90, 70, 6, 20, -8, "S_G36R", 5, B, "Fastest Fire Rate, Fully Automatic", "+20% Critical Chance", {.armIdle = "rifle", .armFire = "rifle", .armReload = "sniper"}, {.critChanceBonus = 0.2f}},
        {6, "R870", "", "Defriender", 55, 8, 37, 50, 3, 15, -8, "S_R870", 1, A, "Longest Range", "+30% Increased Range", {.startBp = true}, {.range = 50}},
        {6, "TAC 12", "", "Ice Chamber", 45, 12, 25, 20, 3, 15, -8, "S_TAC12", 1, A, "Longest Range", "Freezes Enemies", {}, {.freezeChance = 1}},
        {6, "MTS 255", "", "Old Yeller", 60, 3, 15, 35, 3, 15, -8, "S_MTS", 1, A, "Highest Impact", "Ignites Enemies", {}, {.igniteChance = 1}},
        {6, "DB12", "", "Boomstick 2.0", 50, 4, 25, 55, 9.5f, 15, -8, "S_DB12", 1, A, "Burst Fire", "+20% Critical Chance", {.burstLength = 2}, {.critChanceBonus = 0.2f}},
        {6, "USAS12", "", "Closing Time", 25, 12, 20, 40, 7, 15, -8, "S_USAS", 1, A, "Fastest Fire Rate, Fully Automatic", "+50% Bigger Clip", {.armIdle = "shotgun", .armFire = "shotgun", .armReload = "rifle"}, {.clipSize = 18}},
        {7, "MK48", "", "LAW Giver", 8, 70, 30, 50, 8, 15, 5, "S_MK48", 1, A, "Balanced", "+20% Critical Chance", {.startBp = true, .bodyIdle = "idle"}, {.critChanceBonus = 0.2f}},
        {7, "SAW", "", "Chain SAW", 7, 80, 30, 35, 9.5f, 15, 15, "S_SAW", 1, A, "Fastest Fire Rate", "Chance to Ignite Enemies", {.armIdle = "cannon", .armFire = "cannon", .armReload = "heavy"}, {.igniteChance = 0.05f}},
        {7, "HMG50", "", "Ratatouille", 9, 60, 30, 60, 7, 15, 5, "S_HMG", 1, A, "Most Accurate", "Chance to Poison Enemies", {.bodyIdle = "idle"}, {.poisonChance = 0.05f}},
        {7, "XMG", "", "Mobile Turret", 7, 70, 40, 40, 9, 15, 15, "S_XMG", 1, A, "Longest Range, No Reloads", "Chance to Electrocute Enemies", {.armIdle = "cannon", .armFire = "cannon", .singleMagazine = 1}, {.electrocuteChance = 0.05f}},
        {7, "Vulcan", "", "Raven", 6, 100, 40, 40, 9, 15, 15, "S_Vulcan", 1, A, "Largest Ammo, No Reloads", "Chance to Freeze Enemies", {.armIdle = "cannon", .armFire = "cannon", .singleMagazine = 1}, {.freezeChance = 0.05f}},
        {8, "SMAWG", "", "Dragon's Breath", 120, 1, 60, 70, 1, 8, -8, "S_Panzer", 8, {10001, 7, 0.5f, 0, 0, 0, 0}, "Highest Impact", "Ignites Enemies, Body Pop", {.startBp = true, .explosive = 1, .spareClips = 10}, {.igniteChance = 1, .dismemberChance = 1}},
        {8, "MK32", "", "Bam Bam", 38, 12, 66, 60, 5, 8, -8, "S_Commando", 9, {10002, 3, 4, 1.5f, 0, 0, 0}, "Largest Ammo, Fully Automatic", "+100% Bigger Clip", {.armIdle = "rifle", .armFire = "rifle", .armReload = "shotgun", .bodyIdle = "idle_undermount", .hitEffect = "explosionSmall", .explosive = 1}, {.clipSize = 24}},
        {8, "Panzer", "", "Tank Buster", 110, 1, 70, 80, 1, 8, -8, "S_Panzer", 10, {10001, 2, 0, 180, 3, 0, 0}, "Homing Missiles", "Stronger Homing Capability", {.explosive = 1, .spareClips = 10}, {}},
        {8, "GL06", "", "Thumper", 70, 2, 66, 90, 1, 8, -8, "S_MK32", 12, {10002, 3, 4, 1.5f, 0, 0, 0}, "Sticks to Enemies", "Fires 2 Grenades at Once", {.armIdle = "rifle", .armFire = "rifle", .armReload = "sniper", .bodyIdle = "idle_undermount", .hitEffect = "explosionSmall", .explosive = 1, .spareClips = 10}, {.pellets = 2, .damage = 80}},
        {8, "M202", "", "Pellowan's Doom", 40, 4, 80, 80, 7, 8, -8, "S_Commando", 8, {10001, 2, 0, 0, 0, 0, 0}, "Fastest Fire Rate, Fully Automatic", "Instant Projectile Speed", {.explosive = 1, .spareClips = 4}, {.bulletKind = 5}},
        {9, "Flame Thrower", "", "Afterburner", 2, 300, 20, 80, 10, 10, 15, "S_Fire", 11, {10003, 0.7f, -3, 1, 0, 0, 0}, "Ignites Fire", "Reduced Ammo Consumption", {.startBp = true, .hitEffect = "flame", .igniteChance = 1, .noHeadshot = 1, .noHitEffect = 1, .noCritical = 1, .ammoPerShot = 0.7f, .soundRepeatDelay = 9}, {.ammoPerShot = 0.25f}},
        {9, "Tesla", "", "Vantrel's Bane", 30, 300, 20, 80, 10, 10, 30, "S_Tesla", 6, {0x5506ff, 0x09a8ff, 0, 0, 0, 0, 0}, "Electrocutes Enemies", "Reduced Ammo Consumption", {.hitEffect = "lightningPurple", .electrocuteChance = 1, .noHeadshot = 1, .noHitEffect = 1, .noCritical = 1, .ammoPerShot = 0.7f, .soundRepeatDelay = 9}, {.ammoPerShot = 0.25f}},
        {9, "Flak Cannon", "Microwave", "Bad News", 35, 300, 20, 90, 10, 10, 30, "S_Microwave", 4, {10, 0xffffcc, 0.7f, 5, 0xccffff, 0.5f, 0}, "Highest Impact, No Element", "Reduced Ammo Consumption", {.hitEffect = "explosionTiny", .ammoPerShot = 0.5f, .soundRepeatDelay = 9}, {.ammoPerShot = 0.7f}},
        {9, "Freeze Ray", "", "Sub Zero", 4, 300, 20, 80, 10, 10, 30, "S_AcidHit", 11, {10004, 0.7f, 3, 1, 0, 0, 0}, "Freezes Enemies", "Reduced Ammo Consumption", {.muzzleEffect = "shard", .hitEffect = "bulletsparkIce", .noHeadshot = 1, .freezeChance = 1, .noHitEffect = 1, .noCritical = 1, .ammoPerShot = 0.7f, .soundRepeatDelay = 9}, {.ammoPerShot = 0.25f}},
        {9, "Acid Hound", "", "Liquifier", 3, 300, 20, 80, 10, 10, 30, "S_AcidHit", 11, {10005, 0.7f, 3, 1, 0, 0, 0}, "Poisons Enemies", "Reduced Ammo Consumption", {.poisonChance = 1, .hitEffect = "bulletsparkAcid", .noHeadshot = 1, .noHitEffect = 1, .noCritical = 1, .ammoPerShot = 0.7f, .soundRepeatDelay = 9}, {.ammoPerShot = 0.25f}},
        {10, "Ion Cannon", "", "Paralyzer", 60, 80, 20, 60, 7, 15, -8, "S_Ion", 2, {1, 5, 0x99cc00, 0.5f, 3, 0xccffcc, 0.6f}, "Chance to Poison Enemies", "Poisons Enemies", {.startBp = true, .poisonChance = 0.07f, .hitEffect = "bulletsparkAcid", .pellets = 3, .noHitEffect = 1}, {.poisonChance = 1}},
        {10, "Laser Cutter", "", "Decimator", 15, 100, 30, 50, 8, 15, -8, "S_Laser", 1, {1, 4.5f, 0xff0000, 0.3f, 1.5f, 0xff0000, 0.8f}, "Chance to Ignite Enemies", "Ignites Enemies", {.hitEffect = "flame", .igniteChance = 0.15f, .pellets = 2, .noHitEffect = 1}, {.igniteChance = 1}},
        {10, "Pulse Rifle", "", "Futurama", 22, 70, 46, 80, 5, 15, -8, "S_Pulse", 8, {10006, 3, 0, 0, 0, 0, 0}, "Chance to Freeze Enemies", "Freezes Enemies", {.hitEffect = "bulletsparkIce", .splashRadius = 50, .splashFactor = 0.7f, .freezeChance = 0.2f, .noHitEffect = 1}, {.freezeChance = 1}},
        {10, "DSR1", "", "Precision Shot", 30, 60, 60, 80, 6, 20, -8, "S_DSR", 9, {10007, 4, 3, 1, 0, 0, 0}, "Highest Impact", "+30% Critical Chance", {.hitEffect = "bulletsparkIce", .noHitEffect = 1}, {.critChanceBonus = 0.3f}},
        {10, "Rail Gun", "", "Fortune's 500", 50, 24, 66, 80, 3, 15, -8, "S_Rail", 3, {99999, 0, 0, 0, 0, 0, 0}, "Chance to Electrocute Enemies", "Electrocutes Enemies", {.hitEffect = "lightningPurple", .electrocuteChance = 0.4f, .noHitEffect = 1}, {.electrocuteChance = 1}},
        {11, "Betsy", "", "Golden Betsy", 20, 20, 40, 30, 7, 15, 15, "S_Betsy", 2, {0, 6, 0xffff00, 0.3f, 4, 0xffffc4, 0.6f}, "", kErr, {.armIdle = "cannon", .armFire = "cannon", .hitEffect = "explosionSmall", .splashRadius = 50, .splashFactor = 0.6f, .singleMagazine = 1, .locked = 1}, {.pellets = 2, .rateOfFire = 5}},
        {11, "Shuriken", "Deadily Shuriken", "Multi-Shurikens", 55, 3, 50, 80, 8, 8, -8, "S_Shuriken", 8, {10008, 7, 0.5f, 0, 0, 0, 0}, "", kErr, {.poisonChance = 1, .armIdle = "knife", .armFire = "knife", .noHeadshot = 1, .singleMagazine = 1, .locked = 1}, {.pellets = 3, .damage = 75}},
        {11, "env", "Environment", "", 50, 0, 0, 0, 0, 0, 0, "", 0, O, kErr, kErr, {}, {}},
        {11, "Empty", "", "", 50, 0, 0, 0, 0, 0, 0, "S_Empty", 0, O, kErr, kErr, {}, {}},
        {11, "fire", "Fire", "", 6, 0, 0, 0, 0, 0, 0, "", 0, O, kErr, kErr, {}, {}},
        {11, "acid", "Poison", "", 3, 0, 0, 0, 0, 0, 0, "", 0, O, kErr, kErr, {}, {}},
        {11, "turret", "Shotgun Turret", "", 65, 0, 30, 0, 7, 0, 0, "S_TAC12", 1, A, kErr, kErr, {.casing = "shotgun", .pellets = 5}, {}},
        {11, "sentry", "Rocket Sentry", "", 45, 0, 66, 0, 5, 0, 0, "S_Panzer", 10, {10001, 2, 0, 160, 7, 0, 0}, kErr, kErr, {.casing = "rocket", .noHeadshot = 1, .explosive = 1, .noCritical = 1}, {}},
        {11, "firebeam", "Death Ray", "", 30, 0, 66, 0, 0, 0, 0, "", 0, O, kErr, kErr, {.noHeadshot = 1, .noCritical = 1}, {}},
        {11, "icebeam", "Satelite Beam", "", 30, 0, 66, 0, 0, 0, 0, "", 0, O, kErr, kErr, {.noHeadshot = 1, .noCritical = 1}, {}},
        {11, "bomb", "Vital Bomb", "", 80, 0, 66, 0, 0, 0, 0, "", 13, {1, 0, 0, 0, 0, 0, 0}, kErr, kErr, {.noHeadshot = 1, .explosive = 1, .noCritical = 1}, {}},
    };
    // clang-format on
    for (const TableRow& row : rows) addItem(row);
}

#pragma GCC diagnostic pop
