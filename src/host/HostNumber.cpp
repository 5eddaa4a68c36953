/*
 * Reads numbers with std::from_chars, whose stop position shows whether the whole text was used; a
 * failure gives an empty optional.
 */
#include "host/HostNumber.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12a" stops at the a, short of the end, and is refused.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> HostNumber::parseReal(std::string_view text) {
    const std::optional<double> value = parseWhole<double>(text);
    // from_chars reads "inf" and "nan" as doubles.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> HostNumber::parseCount(std::string_view text) { return parseWhole<std::uint64_t>(text); }
