#pragma once

#include <string>

#include "engine/Value.h"

namespace engine {

// Reads XML property lists: dict, array, string, integer, real, true, false,
// with date and data kept as their text. Input that is not a well-formed
// plist yields a None value and a warning; it never throws.
class Plist {
public:
    static Value parse(const std::string& xml);
    // Resolved through FileUtils; a missing or broken file warns once.
    static Value parseFile(const std::string& name);

private:
    static Value parse(const std::string& xml, const std::string& name, bool fromFile);
};

} // namespace engine
