#pragma once

#include <string>
#include <vector>

// One named skill value of a fighter.
struct StructSkill {
    std::string name;
    float value = 0;
};

// A fighter's skills: every perk, trait, flaw, attachment and status effect
// is read from here by name, and an absent name reads as 0.
class TSkill {
public:
    float getSkill(const std::string& name) const;
    // Overwrites the entry of that name, or appends one at the end.
    void setSkill(const std::string& name, float value);
    void clear();

    const std::vector<StructSkill>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<StructSkill> entries_;
};
