#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Strict number reading for the host's command line and scripts: the whole
// text must be the number, with no sign for counts and nothing non-finite.
class HostNumber {
public:
    static std::optional<double> parseReal(std::string_view text);
    static std::optional<std::uint64_t> parseCount(std::string_view text);
};
