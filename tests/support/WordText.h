#pragma once

#include <string>

#include "core/UT.h"

namespace testsupport {

// What a toast or message dialog of the key shows: its text in "conf/word.xml".
inline std::string wordText(const std::string& key) { return UT::getConfStr("word", key); }

} // namespace testsupport
