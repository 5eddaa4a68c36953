#pragma once

#include <string>

// One stage reward: a keyed reward (a gun name, a story hero, a loot kind)
// or an amount.
class TMixIntStr {
public:
    explicit TMixIntStr(std::string key);
    explicit TMixIntStr(int amount);

    // False only for an amount of 0.
    bool isZero() const;

    int isString = 0; // 1 for a keyed reward
    std::string key;  // empty for an amount
    int amount = -1;  // -1 for a keyed reward
};
