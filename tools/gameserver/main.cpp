// game-server: the stand-in game server on a loopback port, until SIGINT or
// SIGTERM. Prints "game-server: listening on URL" once it accepts requests.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "GameServer.h"

namespace {

constexpr const char* kUsage =
    "usage: game-server [--port N] [--ads 0|1] [--fault KIND=MODE[*COUNT]]...\n"
    "  --port N      listen on 127.0.0.1:N (default 0: a free port)\n"
    "  --ads 0|1     the ad-flag reply (default 0)\n"
    "  --fault F     answer badly: KIND is all, district, ad, gift, update, control\n"
    "                or typeN; MODE is refuse, error, page, cut, bare, text or empty;\n"
    "                COUNT limits it to that many requests\n";

// Returns 2 for main to exit with, which keeps a bad command line apart from the 1 of a server
// that cannot listen.
int usageError(const std::string& problem) {
    std::cerr << "game-server: " << problem << "\n" << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int port = 0;
    GameWorld::Settings settings;
    std::vector<ServerFault> faults;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // The options from here on take a value, so --help has to be tested before this.
        if (i + 1 >= argc) return usageError(arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            const long asked = std::strtol(value.c_str(), &end, 10);
            // strtol reads an empty text as 0, which would pass for a free port, hence the
            // separate test. *end refuses trailing text such as "80x", and a number too big for
            // long comes back as its limit and fails the range test.
            if (value.empty() || *end || asked < 0 || asked > 65535) return usageError("bad port " + value);
            port = static_cast<int>(asked);
        } else if (arg == "--ads") {
            if (value != "0" && value != "1") return usageError("--ads takes 0 or 1");
            settings.adFlag = value;
        } else if (arg == "--fault") {
            const std::optional<ServerFault> fault = ServerFault::parse(value);
            if (!fault) return usageError("bad fault " + value);
            faults.push_back(*fault);
        } else {
            return usageError("unknown option " + arg);
        }
    }

    // The server's threads inherit the blocked signals; only sigwait takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait needs its signals blocked beforehand; left unblocked, SIGINT would end the process
    // by default before the server could be stopped.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The braces matter: with round brackets this line would declare a function named server.
    GameServer server{GameWorld(settings)};
    // Faults go in before the start, so that even the first request can meet them.
    for (const ServerFault& fault : faults) server.addFault(fault);
    if (!server.start(port)) {
        std::cerr << "game-server: cannot listen on port " << port << "\n";
        return 1;
    }
    // The URL is printed only after a successful start, since port 0 leaves the choice open until
    // then. std::endl flushes, so a program reading this through a pipe sees the line at once.
    std::cout << "game-server: listening on " << server.url() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    std::cout << "game-server: stopped, " << server.targets().size() << " requests served" << std::endl;
    return 0;
}
