/*
 * Turns strings and doubles into text that can be placed in XML.
 */
#include "XmlText.h"

#include <charconv>
#include <cmath>

namespace assetgen {

std::string xmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string numberText(double value) {
    // Negative zero equals 0, so it prints without its sign.
    if (value == 0 || !std::isfinite(value)) return "0";
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace assetgen
