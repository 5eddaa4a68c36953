#pragma once

#include <string>

// The prize a slot machine hands to the reward dialog: gold or money (key
// is the amount in decimal), a gun (key is its name, with level and star)
// or a perk (key is its perk key).
struct SlotItem {
    static constexpr int kindGold = 0;
    static constexpr int kindMoney = 1;
    static constexpr int kindGun = 2;
    static constexpr int kindPerk = 3;

    SlotItem(int kind, std::string key, int level, int star);

    int kind;
    std::string key;
    int level;
    int star;
};
