#pragma once

#include <memory>
#include <string>
#include <vector>

// One help text: hero stats, readiness states, weapon types, home sections
// and difficulties. The kind and the two values are display hints of the
// screen that shows the text.
class Stats_Info {
public:
    int kind = 0;
    float value1 = 0;
    float value2 = 0;
    std::string key;
    std::string title; // may be empty
    std::string text;

    static std::vector<std::unique_ptr<Stats_Info>> itemOb;

    // Appends every row, in table order. Built once: a later call keeps the rows.
    static void Init();
    static void addItem(int kind, float value1, float value2, const std::string& key, const std::string& title,
                        const std::string& text);
    // First row with the key, or the first row for an unknown key; null
    // only before Init.
    static const Stats_Info* getItemOb(const std::string& key);
    // The row at an index; a bad index gives the first row too.
    static const Stats_Info* getItemAt(int index);
};
