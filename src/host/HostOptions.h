#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of game-host. `parse` checks the form of every value;
// whether the folders and files can be used is found out when they are.
struct HostOptions {
    std::string assetsDir;
    std::string dataDir = "./data";
    // Game-server address; empty when none was given.
    std::string serverUrl;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    bool realtime = false;
    std::string scriptPath;
    bool logScenes = false;
    bool showHelp = false;
    // Empty unless the command line is unusable; then says why.
    std::string error;

    // `args` leaves out the program name.
    static HostOptions parse(const std::vector<std::string>& args, const std::string& defaultAssetsDir);
    static std::string usage(const std::string& program, const std::string& defaultAssetsDir);

    bool ok() const { return error.empty(); }
};
