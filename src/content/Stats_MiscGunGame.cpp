/*
 * Picks the gun for a step of a gun-game match from constant ladders of gun names. The ladder
 * follows from the current match settings: a named ladder rule comes first, otherwise the score
 * limit decides. The step is then clamped to the ladder, and a placeholder rung is replaced by a
 * gun that depends on campaign progress. Nothing is cached, so a change of the settings during a
 * match changes the answer of the next call.
 */
#include <array>
#include <span>

#include "battle/MatchSettings.h"
#include "content/Stats_Misc.h"
#include "content/TMissionExtra.h"
#include "core/gVar.h"

namespace {

using Ladder = std::span<const char* const>;

// Stands for "Stun Baton" early in the campaign and "GL06" later.
constexpr const char* kProgressRung = nullptr;
// Inclusive: a stage size of 10 still gives "Stun Baton", 11 gives "GL06".
constexpr int kEarlyStages = 10;

// clang-format off
constexpr std::array<const char*, 20> kRocket{
    "$Desert Eagle", "Flak Cannon", "Flame Thrower", "Laser Cutter", "MK32", "GL06", "SMAWG", "Panzer", "M202",
    "Betsy", "$Flak Cannon", "$Flame Thrower", "$Laser Cutter", "$MK32", "$GL06", "$SMAWG", "$Panzer", "$M202",
    "$Betsy", "$Axe"};
constexpr std::array<const char*, 25> kReverse{
    "$Shuriken", "$Betsy", "$M202", "$MK32", "$Vulcan", "$SAW", "$FAL OSW", "$ARX 160", "$L115", "$Lynx", "$DSR1",
    "$Rail Gun", "$Acid Hound", "$Freeze Ray", "$TAC 12", "$MTS 255", "$Sawed-Off", "$Judge", "$P90", "$UMP 45",
    "$Desert Eagle", "$Crossbow", "$Katana", "$Stun Baton", "$Knife"};
constexpr std::array<const char*, 10> kScore10{
    "P99", "MTAR", "AK12", "Uzi", "MK14", "DB12", "Vulcan", "Acid Hound", "DSR1", "M202"};
// The declared size must match the number of names. A missing name leaves a null at the end, which
// would pass for kProgressRung; one name too many does not compile. Here the placeholder is rung
// 12, counted from 0.
constexpr std::array<const char*, 15> kScore15{
    "P99", "MTAR", "AK12", "Sawed-Off", "Uzi", "MK14", "DB12", "XMG", "Vulcan", "Freeze Ray", "Acid Hound", "DSR1",
    kProgressRung, "M202", "Rail Gun"};
constexpr std::array<const char*, 25> kScore25{
    "Crossbow", "Desert Eagle", "MTAR", "P90", "AK12", "FAL OSW", "Sawed-Off", "Uzi", "FMG9", "L115", "MK14",
    "MTS 255", "DB12", "USAS12", "HMG50", "XMG", "Vulcan", "Panzer", kProgressRung, "M202", "Freeze Ray",
    "Acid Hound", "Pulse Rifle", "DSR1", "Rail Gun"};
constexpr std::array<const char*, 50> kScore50{
    "TAC 45", "Five Seven", "P99", "Crossbow", "Desert Eagle", "Bizon", "Vector", "UMP 45", "MTAR", "P90",
    "Honey Badger", "XM8A1", "AK12", "FAL OSW", "ARX 160", "BM9", "Judge", "Sawed-Off", "Uzi", "FMG9",
    "Intervention", "Lynx", "L115", "MK14", "G36R", "R870", "TAC 12", "MTS 255", "DB12", "USAS12",
    "MK48", "SAW", "HMG50", "XMG", "Vulcan", "SMAWG", "MK32", "Panzer", "GL06", "M202",
    "Tesla", "Flame Thrower", "Flak Cannon", "Freeze Ray", "Acid Hound", "Ion Cannon", "Laser Cutter", "Pulse Rifle", "DSR1", "Rail Gun"};
constexpr std::array<const char*, 75> kScore75{
    "TAC 45", "Five Seven", "P99", "Crossbow", "Desert Eagle", "$P99", "$Desert Eagle", "Bizon", "Vector", "UMP 45",
    "MTAR", "P90", "$Bizon", "$UMP 45", "Honey Badger", "XM8A1", "AK12", "FAL OSW", "ARX 160", "$XM8A1",
    "$AK12", "BM9", "Judge", "Sawed-Off", "Uzi", "FMG9", "$Judge", "$Sawed-Off", "Intervention", "Lynx",
    "L115", "MK14", "G36R", "$Lynx", "$L115", "R870", "TAC 12", "MTS 255", "DB12", "USAS12",
    "$R870", "$TAC 12", "MK48", "SAW", "HMG50", "XMG", "Vulcan", "$SAW", "$HMG50", "SMAWG",
    "MK32", "Panzer", "GL06", "M202", "$MK32", "$M202", "Tesla", "Flame Thrower", "Flak Cannon", "Freeze Ray",
    "Acid Hound", "$Flame Thrower", "$Freeze Ray", "Ion Cannon", "Laser Cutter", "Pulse Rifle", "DSR1", "Rail Gun", "$Ion Cannon", "$Pulse Rifle",
    "Katana", "Stun Baton", "Club", "Axe", "Knife"};
// clang-format on

// The score-limit ladders, shortest first; each has as many rungs as its
// limit.
constexpr std::array<Ladder, 5> kScoreLadders{kScore10, kScore15, kScore25, kScore50, kScore75};

// A limit without a ladder of its own plays the shortest ladder that lasts
// the whole match, or the longest one.
Ladder scoreLadder(int scoreLimit) {
    // Relies on the ladders being sorted by length. A limit of 20 skips 10 and 15 and takes the
    // 25-rung ladder; a limit of 100 fits none and gets the 75-rung one. The size is cast to int
    // so that a negative limit compares as negative.
    for (const Ladder ladder : kScoreLadders) {
        if (static_cast<int>(ladder.size()) >= scoreLimit) return ladder;
    }
    return kScoreLadders.back();
}

Ladder currentLadder() {
    const TMissionExtra* extra = MatchSettings::useExtra;
    // The match may have no extra record. A rule other than the two names below falls through to
    // the score limit.
    const std::string rule = extra ? extra->ladder : std::string();
    if (rule == "rocket") return kRocket;
    if (rule == "reverse") return kReverse;
    return scoreLadder(MatchSettings::useScore);
}

std::string progressRung() {
    return gVar::getStageSize() <= kEarlyStages ? "Stun Baton" : "GL06";
}

} // namespace

std::string Stats_Misc::getGunGameWeapon(int step) {
    const Ladder ladder = currentLadder();
    // The cast turns a negative step into a huge unsigned value, so one comparison catches both
    // ends. On a 10-rung ladder, steps -1 and 10 both give rung 9. This needs a ladder with at
    // least one rung.
    const std::size_t rung =
        static_cast<unsigned>(step) >= ladder.size() ? ladder.size() - 1 : static_cast<std::size_t>(step);
    const char* name = ladder[rung];
    // The null test must come before the name becomes a std::string, which can't be built from a
    // null pointer.
    return name == kProgressRung ? progressRung() : name;
}
