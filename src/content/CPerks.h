#pragma once

#include <string>

// One perk tier of a hero: the two perks it offers and which one is taken.
class CPerks {
public:
    static constexpr int choiceNone = 0;
    static constexpr int choiceFirst = 1;
    static constexpr int choiceSecond = 2;

    CPerks() = default;
    CPerks(std::string first, std::string second, int choice);

    void pushStr1(const std::string& key) { first = key; }
    void pushStr2(const std::string& key) { second = key; }
    void pushInt(int value) { choice = value; }

    std::string first;
    std::string second;
    int choice = choiceNone;
};
