/*
 * Cuts byte ranges out of strings, pulling each position into the text first because substr throws
 * on a start past the end.
 */
#include "core/Flash.h"

std::string Flash::substring(const std::string& text, int start) { return text.substr(clampPosition(text, start)); }

std::string Flash::substring(const std::string& text, int start, int end) {
    const std::size_t from = clampPosition(text, start);
    const std::size_t to = clampPosition(text, end);
    // Testing after the clamp keeps the unsigned difference from wrapping: on "abc", 5 and 9 both
    // become 3 and give an empty text.
    if (to <= from) return {};
    return text.substr(from, to - from);
}

std::string Flash::charAt(const std::string& text, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= text.size()) return {};
    return std::string(1, text[static_cast<std::size_t>(i)]);
}

std::size_t Flash::clampPosition(const std::string& text, int position) {
    if (position <= 0) return 0;
    const auto at = static_cast<std::size_t>(position);
    return at < text.size() ? at : text.size();
}
