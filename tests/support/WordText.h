#pragma once

#include <string>

#include "core/UT.h"

namespace testsupport {

// What a toast or message dialog of the key shows: its text in "conf/word.xml",
// or the bare key when the dictionary has none.
inline std::string wordText(const std::string& key) {
    const std::string text = UT::getConfStr("word", key);
    return text.empty() ? key : text;
}

} // namespace testsupport
