#pragma once

#include <string>

// Every field of a gun's override record, in order, one line each:
// X(type, name, use). A "Row" field overrides the gun row's field of the
// same name; an "Own" field stays in the record for its readers.
// clang-format off
#define GUN_EXTRA_FIELDS(X)                                                    \
    X(bool, startBp, Own) /* the blueprint is given on the first run */       \
    X(float, critChanceBonus, Row)                                             \
    X(float, poisonChance, Row)                                                \
    X(int, burstLength, Row)                                                   \
    X(int, detectionModifier, Row)                                             \
    X(std::string, armIdle, Row)                                               \
    X(std::string, armFire, Row)                                               \
    X(std::string, armReload, Row)                                             \
    X(std::string, legPose, Row)                                               \
    X(std::string, bodyIdle, Row)                                              \
    X(std::string, casing, Row)                                                \
    X(std::string, muzzleEffect, Row)                                          \
    X(std::string, hitEffect, Row)                                             \
    X(float, headshotBonus, Row)                                               \
    X(float, electrocuteChance, Row)                                           \
    X(float, igniteChance, Row)                                                \
    X(float, critDamageBonus, Row)                                             \
    X(int, clipSize, Row)                                                      \
    X(float, alternateHands, Row)                                              \
    X(float, noAmmo, Row)                                                      \
    X(float, melee, Row)                                                       \
    X(float, noHeadshot, Row)                                                  \
    X(float, dismemberChance, Row)                                             \
    X(float, splashRadius, Row)                                                \
    X(float, splashFactor, Row)                                                \
    X(float, knockback, Row)                                                   \
    X(float, reflectStrength, Row)                                             \
    X(float, range, Row)                                                       \
    X(float, freezeChance, Row)                                                \
    X(float, accuracy, Row)                                                    \
    X(float, aimReach, Row)                                                    \
    X(float, pellets, Row)                                                     \
    X(float, damage, Row)                                                      \
    X(float, rateOfFire, Row)                                                  \
    X(int, singleMagazine, Row)                                                \
    X(int, explosive, Row)                                                     \
    X(int, spareClips, Row)                                                    \
    X(int, noHitEffect, Row)                                                   \
    X(int, locked, Row)                                                        \
    X(int, noCritical, Row)                                                    \
    X(float, ammoPerShot, Row)                                                 \
    X(int, soundRepeatDelay, Row)                                              \
    X(int, bulletKind, Row)                                                    \
    X(int, rebound, Own)     /* a shot hitting a wall rebounds */             \
    X(int, passThrough, Own) /* a shot hitting a fighter flies on */
// clang-format on

// Override record of a gun row, zeroed when made. Applying it replaces a row
// value only with a value that is not 0 or empty, so a record can set values
// but never clear them; a number put into a whole-number field is truncated
// and one put into a flag sets it.
struct TStructExtra {
#define GUN_EXTRA_DECLARE(type, name, use) type name{};
    GUN_EXTRA_FIELDS(GUN_EXTRA_DECLARE)
#undef GUN_EXTRA_DECLARE
};
