#pragma once

#include <string>

// The special rules of one campaign stage; all zero or empty when made.
// The match set-up hands the current stage's record to the battle.
class TMissionExtra {
public:
    TMissionExtra();

    int levelBonus = 0;        // added to every enemy's level
    std::string ladder;        // gun-game ladder rule: "rocket", "reverse" or empty
    bool shuffleTeams = false; // the teams are reshuffled every tick
    bool healOnKill = false;   // a kill heals the killer by 60 % of his health
    float killExpFactor = 0;   // multiplies the experience of a kill when non-zero
};
