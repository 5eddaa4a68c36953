#pragma once

#include <optional>
#include <string>

// A way the stand-in can answer badly, for the game's failure paths.
enum class FaultMode {
    Refuse, // the body "-1", the server's refusal
    Error,  // HTTP 500 with an error page
    Page,   // HTTP 200 with a page that names an http address
    Cut,    // the first half of the true reply
    Bare,   // the true reply without its separators
    Text,   // the body "abc", where a number is expected
    Empty,  // an empty body
};

// Which requests a fault hits and how often: kind as
// GameWorld::requestKind names it, or "all"; count -1 for every one.
struct ServerFault {
    std::string kind;
    FaultMode mode = FaultMode::Refuse;
    int count = -1;

    struct Reply {
        int status = 200;
        std::string body;
    };

    bool hits(const std::string& requestKind) const;
    Reply damage(const std::string& reply) const;

    static std::optional<FaultMode> modeNamed(const std::string& name);
    // "KIND=MODE" or "KIND=MODE*COUNT", as the command line and the control
    // request take it.
    static std::optional<ServerFault> parse(const std::string& text);
};
