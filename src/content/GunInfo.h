#pragma once

#include <memory>
#include <string>

#include "content/Stats_Guns.h"

// One concrete gun: an inventory gun, a hero's gun, a store offer, a reward
// or a gun carried into battle. It names a gun row and owns that row's copy
// scaled to its level and rarity.
class GunInfo {
public:
    // What the player state keeps of a gun: the modification bits and the
    // upgrade step are not kept and are drawn anew on every rebuild.
    struct SavedForm {
        int id = 0; // gun id, the row's position in the gun table
        int level = 0;
        int rarity = 0;
    };

    static constexpr int modCount = 5;

    // An empty name draws any row; a level above the top is kept as top + 1;
    // a negative rarity draws 0..5. The five modification bits are drawn.
    GunInfo(std::string name, int level, int rarity, bool computeStats);

    // Saved forms come from stored settings and server records: a gun id
    // no row has gives row 0, a level below 1 becomes 1.
    static std::unique_ptr<GunInfo> fromSaved(const SavedForm& saved);
    SavedForm toSaved() const;

    // Recomputes the scaled copy (replacing the old one) and the display name.
    void setStats();
    bool hasMod(int mod) const;

    std::string name;
    std::unique_ptr<Stats_Guns> stats; // null until computed
    int rarity = 0;
    int level = 0;
    int statsLevel = 0;
    int modBits = 0; // bit k-1 set = modification k
    int upgradeStep = 0;
    std::string displayName;
};
