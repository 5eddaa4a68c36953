/*
 * Turns a fault written as text into a rule, tells which requests the rule applies to, and spoils
 * a true reply in the way its mode says. parse builds the rule with the help of modeNamed; hits
 * and damage then apply it. Both leave the rule unchanged, so counting down a limited fault is up
 * to whoever holds it.
 */
#include "ServerFault.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

// A new FaultMode needs an entry here to be parsed and a case in damage to have an effect.
constexpr std::pair<const char*, FaultMode> kModes[] = {
    {"refuse", FaultMode::Refuse}, {"error", FaultMode::Error}, {"page", FaultMode::Page},
    {"cut", FaultMode::Cut},       {"bare", FaultMode::Bare},   {"text", FaultMode::Text},
    {"empty", FaultMode::Empty},
};

} // namespace

bool ServerFault::hits(const std::string& requestKind) const {
    // A count of 0 means used up; the default of -1 passes this test, so a fault without COUNT has
    // no limit.
    return count != 0 && (kind == "all" || kind == requestKind);
}

ServerFault::Reply ServerFault::damage(const std::string& reply) const {
    switch (mode) {
    case FaultMode::Refuse: return {200, "-1"};
    case FaultMode::Error: return {500, "<html><body>internal error</body></html>"};
    case FaultMode::Page: return {200, "<html><body>moved to http://example.invalid/</body></html>"};
    // The half rounds down: a reply of 5 bytes is cut to 2.
    case FaultMode::Cut: return {200, reply.substr(0, reply.size() / 2)};
    case FaultMode::Bare: {
        std::string body = reply;
        std::erase_if(body, [](char c) { return c == '|' || c == '_' || c == ':' || c == '~' || c == '`'; });
        return {200, body};
    }
    case FaultMode::Text: return {200, "abc"};
    case FaultMode::Empty: return {200, ""};
    }
    return {200, reply};
}

std::optional<FaultMode> ServerFault::modeNamed(const std::string& name) {
    for (const auto& [modeName, mode] : kModes)
        if (name == modeName) return mode;
    return std::nullopt;
}

// "gift=cut*3" gives the kind "gift", the mode Cut and the count 3.
std::optional<ServerFault> ServerFault::parse(const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return std::nullopt;
    ServerFault fault;
    fault.kind = text.substr(0, equals);
    std::string mode = text.substr(equals + 1);
    if (const std::size_t star = mode.find('*'); star != std::string::npos) {
        const std::string count = mode.substr(star + 1);
        auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), fault.count);
        // from_chars stops at the first character it cannot use, so the end test refuses "3x". A
        // count of 0 is refused because it would never hit.
        if (error != std::errc() || end != count.data() + count.size() || count.empty() || fault.count < 1)
            return std::nullopt;
        mode.resize(star);
    }
    const std::optional<FaultMode> named = modeNamed(mode);
    if (!named) return std::nullopt;
    fault.mode = *named;
    return fault;
}
