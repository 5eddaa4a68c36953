/*
 * Holds the content of the perk table and feeds it to addItem row by row, from top to bottom.
 * addItem works out price and positions, so a row states only its own data and its place in the
 * array does the rest. The "none" row has to stay first, because failed lookups answer with the
 * front of itemAr. The function only adds: Init clears the old table before calling it, and a
 * second run without that would append every row again under new positions.
 */
#include "content/Stats_Perks.h"

namespace {

// One line of the table, filled by position, so the members must stay in the order of the braces
// below. The texts are string literals that addItem receives as std::string. A column without text
// therefore holds "" and not a null pointer, from which a std::string must not be built; leaving
// out trailing columns would produce such a null.
struct PerkRow {
    // Holds a Stats_Perks::Type number and decides which lists the row joins. A new row belongs at
    // the end of the table whatever its type: a tier 0 perk added there gets position 11 in
    // perk0Ar and 30 in perkAr, and no other row moves. Put next to the other tier 0 rows, it
    // would shift the perkAr position of all tier 1 and tier 2 perks and the index of each row
    // after it.
    int type;
    // Has to be unique, since getItemOb returns the first match and a later duplicate could not be
    // reached by key. The comparison is exact, so the spelling is part of the id: "theif" must
    // stay as it is, and the trait "stealth" and the locked row "stealth_" are two different rows.
    const char* key;
    // Cannot serve as an id: three locked rows share "- ? -", and the "none" row and four other
    // locked rows have an empty name.
    const char* name;
    // A non-empty text makes the row equipment on top of its own type, so "gold1" is both a tier 0
    // perk and the first equipment item. Filling in an empty one later renumbers the equipment
    // behind it: a name for "theif" would take position 2 and push "Drop Pod" from 2 to 3.
    const char* equipmentName;
    // The unit depends on the key, so no common range holds. "gold1" has the factor 1.15 for +15%,
    // "spawn1" has -2 for two seconds less, and "lock1" has 10 for the level it requires. The
    // number alone does not tell good from bad either: "luck1" and "luck0" both hold 0.05.
    float value;
    // Only feeds the price, and may be a fraction, as the 0.5 of "detect1". It does not mark
    // equipment: "regen1" has level 5 but no equipment name, while "regen2" is equipment with
    // level 0. Flaws, traits, killstreaks and locked rows all have 0.
    float level;
    // Names the key of a flaw row, and only perks fill it in. The link runs one way, as the flaws
    // leave theirs empty, and several perks may share a flaw: "regen1" and "regen2" both name
    // "regen0". The names need not match, as "reload" goes with "butter". addItem stores the text
    // without looking it up, so a renamed flaw key has to be changed here too.
    const char* pairedKey;
    // Plain text with its numbers typed in by hand. Changing a value does not change the text, so
    // the 0.75 of "burn1" and its "-25%" have to be edited together.
    const char* description;
};

} // namespace

// Row positions are ids kept in saves and server records: rows are only
// ever appended.
void Stats_Perks::addTableRows() {
    // clang-format off
    const PerkRow rows[] = {
        {-1, "none", "", "", 0, 0, "", ""},
        {0, "gold1", "Pickpocket", "Credit Card", 1.15f, 24, "gold0", "+15% Gold per kill."},
        {0, "exp1", "Quick Learner", "Novice Badge", 1.1f, 20, "exp0", "+10% Exp per kill."},
        {0, "theif", "Scavenger", "", 1.1f, 0, "", "Kills return 10% ammo."},
        {0, "spawn1", "Quick Initiative", "Drop Pod", -2, 4, "spawn0", "Respawn 2 seconds faster."},
        {0, "pickup1", "Resourceful", "", 1.4f, 0, "pickup0", "Health/Ammo pickups give +40% health/ammo."},
        {0, "streak1", "Charismatic", "", 1.2f, 0, "streak0", "Killstreaks are earned 20% quicker."},
        {0, "streak2", "Muscle Memory", "Headset", 0.5f, 8, "", "Killstreaks aren't lost on death, but are earned 50% slower."},
        {0, "detect1", "Silent", "Optic Camo", 0.7f, 0.5f, "detect0", "Enemies won't spot you until they are closer."},
        {0, "tag", "Spotter", "", 1.3f, 0, "", "Your attacks tag enemies, allies will attack them much further away."},
        {0, "length1", "Long Lasting", "", 1.3f, 0, "length0", "Killstreaks last 30% longer."},
        {0, "tired1", "Energized", "", 0.7f, 0, "tired0", "Gets tired 30% slower after battle."},
        {1, "regen1", "Healthy", "", 0.5f, 5, "regen0", "Always slightly healing over time."},
        {1, "regen2", "Repair Bots", "Nanomachines", 4, 0, "regen0", "When injured, heal 3x faster."},
        {1, "burn1", "Burn Resistant", "Fire Hat", 0.75f, 3, "burn0", "Take -25% damage from fire/poison."},
        {1, "explo1", "Bomb Squad", "Blast Mask", 0.85f, 3, "explo0", "Take -15% damage from explosives."},
        {1, "head1", "Hard Headed", "Hard Hat", 0.85f, 3, "head0", "Take -15% damage from headshots."},
        {1, "self1", "Pride", "", 0.6f, 0, "self0", "Take -40% damage from your own attacks."},
        {1, "damage1", "Battle Hardened", "E.M. Shield", 1.07f, 7, "damage0", "Take -7% damage from all sources."},
        {1, "adren", "Adrenaline", "Life Support", 0.3f, 9, "", "Fatal attacks will reduce you to 1 health instead."},
        {1, "luck1", "Lucky", "", 0.05f, 0, "luck0", "5% chance you will not take any damage."},
        {1, "will", "Iron Will", "", 0.2f, 0, "", "Take up to -20% damage based on how low your life is."},
        {1, "status1", "Resistant", "", 0.15f, 0, "status0", "Higher resistance to status effects. (fire/poison/etc)"},
        {2, "aim1", "Iron Grip", "Diazepam", 1, 6, "aim0", "Accuracy is not reduced by firing."},
        {2, "aim2", "Steady Aim", "", 1, 0, "aim0", "Accuracy is not reduced by moving or jumping."},
        {2, "aim3", "Crouch Master", "Tripod", 1, 5, "", "Accuracy is increased more when crouching."},
        {2, "focus", "Extreme Focus", "", 1.3f, 0, "", "After 1.5 seconds of not firing, your next shot does +30% damage."},
        {2, "killsteal", "Kill Stealer", "Targeting CPU", 1.1f, 13, "", "Do +10% damage to enemies not targeting you."},
        {2, "rage", "Rage", "", 1, 0, "", "Do up to +10% damage based on how low your life is."},
        {2, "sacrifice", "Confidence", "", 1.1f, 0, "", "Always do +10% damage, but reduce health by 10%."},
        {2, "reload", "Tactical Reload", "Tactical Ammo", 1, 11, "butter", "Gain 25% rate of fire after reloading."},
        {3, "aim0", "Nervous", "", 1.1f, 0, "", "Accuracy is reduced more when moving or jumping."},
        {3, "butter", "Butterfingers", "", 0.07f, 0, "", "7% chance that gun might jam when reloading."},
        {3, "regen0", "Unhealthy", "", 1, 0, "", "Don't auto-regen health when low."},
        {3, "spawn0", "Slow Initiative", "", 2, 0, "", "Take 2 seconds longer to respawn."},
        {3, "exp0", "Slow Learner", "", 0.9f, 0, "", "-10% Exp per kill."},
        {3, "gold0", "Modest", "", 0.85f, 0, "", "-15% Gold per kill."},
        {3, "burn0", "Fair Skin", "", 1.25f, 0, "", "Take +25% damage from fire/acid."},
        {3, "explo0", "Fragile", "", 1.15f, 0, "", "Take +15% damage from explosives."},
        {3, "head0", "Soft Head", "", 1.15f, 0, "", "Take +15% damage from headshots."},
        {3, "self0", "Embarassed", "", 1.25f, 0, "", "Take +25% damage from your own attacks."},
        {3, "damage0", "New Recruit", "", 1.07f, 0, "", "Take +7% damage from all sources."},
        {3, "pickup0", "Squanderer", "", 0.7f, 0, "", "Health/Ammo pickups give -30% health/ammo."},
        {3, "streak0", "Disliked", "", 0.8f, 0, "", "Killstreaks are earned 20% slower."},
        {3, "luck0", "Unlucky", "", 0.05f, 0, "", "5% chance a shot on you will be a critical hit."},
        {3, "detect0", "Loud", "", 1.5f, 0, "", "Enemies can spot you from further away."},
        {3, "length0", "Cut Short", "", 0.8f, 0, "", "Killstreaks duration are 20% shorter."},
        {3, "status0", "Susceptibility", "", -0.15f, 0, "", "More easily affected by status effects. (fire/poison/etc)"},
        {3, "tired0", "Fatigued", "", 1.2f, 0, "", "Gets tired 20% quicker after battle."},
        {4, "turret1", "Guidance System", "", 0.75f, 0, "", "Killstreak Turrets shoot 25% faster."},
        {4, "turret2", "Heavy Deployment", "", 1.5f, 0, "", "Killstreak Turrets have +50% health and duration"},
        {4, "coating", "Liquid Coating", "", -0.15f, 0, "", "Higher chance to cause status effects. (fire/poison/etc)"},
        {4, "energy", "Energy Ammo", "", 1, 0, "", "Can't pick up ammo, but ammo slowly replenishes."},
        {4, "proof", "Status Proof", "", 1, 0, "", "Status effects expire 2x quicker."},
        {4, "boots", "Explosive Temper", "", 2, 0, "", "Gain 25% rate of fire while under 40% hp."},
        {4, "gunplay", "Gun Play", "", 1, 0, "", "Killing an enemy instantly reloads your other weapon."},
        {4, "inspire", "Inspire", "", 0.1f, 0, "", "Increase nearby allies' critical chance by 10."},
        {4, "magnet", "Brain Magnet", "", 0.1f, 0, "", "10% chance for any shot to count as a headshot."},
        {4, "assist", "Aim Assist", "", 0.5f, 0, "", "Weapon accuracy increased by 50%"},
        {4, "deflect", "Deflective Armor", "", 0.08f, 0, "", "8% chance to deflect enemy bullets. (you still take damage)"},
        {4, "bomb", "Vital Bomb", "", 1, 0, "", "Explode on death, damaging enemies."},
        {4, "aura", "Healing Aura", "", 1, 0, "", "Slightly heal all nearby allies every 3 seconds."},
        {4, "love", "Loving Spirit", "", 1, 0, "", "Nearby dead allies respawn 3x quicker."},
        {4, "stealth", "Chameleon", "", 1, 0, "", "Stealthed while not firing or near enemies."},
        {4, "dodge", "Matrix Dodge", "", 0.07f, 0, "", "7% chance to dodge any projectile attack"},
        {5, "dmg1", "Heavy Load", "", 1.05f, 12, "", "Increase ranged damage by 5%"},
        {5, "radius", "Shrapnel", "", 1.2f, 8, "", "Increase explosion radius by 20%"},
        {5, "dmg2", "Sharpened Edge", "", 1.1f, 14, "", "Increase melee damage by 10%"},
        {5, "rof1", "Hair Trigger", "", 0.85f, 16, "", "Increase rate of fire by 15%"},
        {5, "acc1", "Foregrip", "", 1.5f, 7, "", "Increase accuracy 10%"},
        {5, "ammo1", "Extended Mag", "", 1.3f, 9, "", "Increase clip and spare ammo by 30%"},
        {5, "ammo2", "Ammo Pack", "", 2, 11, "", "Hold 2x more spare ammo."},
        {5, "ammo3", "Drum Mag", "", 0.7f, 13, "", "1 giant clip, no reloads. But ammo is reduced by 30%."},
        {5, "range", "Advanced Rifling", "", 1.2f, 17, "", "Increase weapon range by 20%."},
        {5, "auto", "Auto Trigger", "", 0.8f, 6, "", "Primary weapon is auto-fire. -20% damage."},
        {5, "burst", "Burst Module", "", 0.65f, 5, "", "Primary weapon is burst-fire. -35% damage."},
        {5, "headdmg", "Ballistic CPU", "", 0.1f, 10, "", "Increase headshot damage by 10%"},
        {5, "critdmg", "Laser Sight", "", 0.15f, 8, "", "Increase critical damage by 15%"},
        {5, "bfire", "Ignition Rounds", "", 0.8f, 18, "", "Bullets can ignite enemies. -20%"},
        {5, "bice", "Nitrogen Rounds", "", 0.95f, 15, "", "Bullets can freeze enemies. -5%"},
        {5, "bacid", "Poison Rounds", "", 0.85f, 16, "", "Bullets can poison enemies. -15%"},
        {5, "bzap", "Charged Rounds", "", 0.9f, 17, "", "Bullets can electrocute enemies. -10%"},
        {6, "rockettur", "Rocket Sentry", "", 3, 0, "", "Doploy a powerful sentry with homing rockets."},
        {6, "dualtur", "Shotgun Turret", "", 3, 0, "", "Deploy a turret with a powerful close range attack."},
        {6, "firebeam", "Death Ray", "", 5, 0, "", "After 3 seconds, hit and ignite ALL enemies in game"},
        {6, "icebeam", "Satelite Beam", "", 5, 0, "", "After 3 seconds, hit and freeze ALL enemies in game"},
        {6, "akimbo", "Ghost Weapon", "", 4, 0, "", "Weapon fires a second shot for 7 seconds. (uses ammo)"},
        {6, "betsy", "\"Betsy\"", "", 4, 0, "", "Pull out \"Betsy\" until it runs out of ammo."},
        {6, "critboost", "Critical Boost", "", 4, 0, "", "Increase your squads critical chance by 50% for 8 seconds."},
        {6, "rofboost", "RoF Boost", "", 4, 0, "", "Increase your squads rate of fire by 50% for 8 seconds."},
        {6, "aimbot", "Aim Bot", "", 4, 0, "", "Enable Aimbot, most shots are headshots for 6 seconds."},
        {6, "wallhack", "Wall Hack", "", 4, 0, "", "Enable Wallhack, shoot through walls for 6 seconds."},
        {6, "mirror", "\"I'm the Juggernaut\"", "", 4, 0, "", "Gain armor, deflect attacks for 7 seconds. (you still take damage)"},
        {6, "element", "Flame Armor", "", 4, 0, "", "Gain armor, ignite nearby enemies for 7 seconds."},
        {6, "armor", "Kevlar Vests", "", 3, 0, "", "Equip your whole squad with full armor."},
        {6, "heal", "Rapid Regen", "", 4, 0, "", "Rapidly regenerate your squads health for 8 seconds."},
        {6, "shuriken", "Deadly Shurikens", "", 3, 0, "", "Equip 3 poisonous Shirukens."},
        {6, "smoke", "Smoke Bomb", "", 2, 0, "", "Teleport to a random location and stealth for 2 seconds."},
        {7, "lock0", "- ? -", "", 5, 0, "", "Requires Lv 5."},
        {7, "lock1", "- ? -", "", 10, 0, "", "Requires Lv 10."},
        {7, "lock2", "- ? -", "", 15, 0, "", "Requires Lv 15."},
        {7, "stealth_", "", "", 1, 0, "", ""},
        {7, "streak_", "", "", 2, 0, "", ""},
        {7, "streak__", "", "", 3, 0, "", ""},
        {7, "coating_", "", "", -1, 0, "", ""},
        {8, "goldbar", "Gold Bar", "", 1, 5, "", "A bar made of solid gold."},
        {9, "poop", "Doodie", "", 1, 0.1f, "", "Gross... Why is this even in the slot machine?"},
        {9, "et", "Old Videogame", "", 1, 0.5f, "", "A videogame? Who plays videogames anyway?"},
        {9, "superman", "Old Comic", "", 1, 2, "", "There's a wrinkle in it, so it's not worth much."},
    };
    // clang-format on
    for (const PerkRow& row : rows) {
        // The call order fixes the positions, because addItem numbers a row by what is already in
        // the lists. The row's texts are copied on the way, so nothing in the table depends on
        // this local array once the loop ends.
        addItem(row.type, row.key, row.name, row.equipmentName, row.value, row.level, row.pairedKey, row.description);
    }
}
