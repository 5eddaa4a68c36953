#pragma once

#include <string>

// Match rules and level limits that are code rather than table rows: the
// target score and team flag of each match mode, the experience factor of
// each match modifier and the level a campaign stage asks for.
class Stats_Misc {
public:
    Stats_Misc() = delete;

    // Highest hero, gun and perk level; the end point of every level scaling.
    static constexpr int maxLvl = 30;
    // Number of campaign stages a player can open.
    static constexpr int maxMission = 60;

    // First step of the content build; these rules need no building.
    static void Init();

    // 0 for an unknown mode.
    static int getGameModeStartscore(const std::string& mode);
    // 1 for the team modes, 0 for free-for-all and unknown modes.
    static int getGameModeTeams(const std::string& mode);
    // 1.0 for an unknown modifier.
    static float getModexpmod(const std::string& modifier);
    // Level for a zero-based stage at difficulty 1, 2 or 3; 0 for any other.
    static int getLevelReq(int stage, int difficulty);

    // Gun on a rung of the current match's gun-game ladder; a leading "$"
    // means rarity 3. Steps past the end, and negative ones, stay on the
    // last rung.
    static std::string getGunGameWeapon(int step);
};
