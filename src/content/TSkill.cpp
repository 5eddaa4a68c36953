/*
 * Keeps named values in a list searched from the front, where setSkill overwrites a name it finds
 * instead of adding it twice.
 */
#include "content/TSkill.h"

float TSkill::getSkill(const std::string& name) const {
    for (const StructSkill& entry : entries_) {
        if (entry.name == name) return entry.value;
    }
    // A name that was never set reads the same as one set to 0.
    return 0;
}

void TSkill::setSkill(const std::string& name, float value) {
    for (StructSkill& entry : entries_) {
        if (entry.name == name) {
            entry.value = value;
            return;
        }
    }
    entries_.push_back({name, value});
}

void TSkill::clear() {
    entries_.clear();
}
