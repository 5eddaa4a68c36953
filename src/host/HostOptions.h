#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of game-host. `parse` checks the form of every value;
// whether the folders and files can be used is found out when they are.
struct HostOptions {
    static constexpr const char* kServerVariable = "GAME_SERVER_URL";
    static constexpr int kStageCount = 60;
    static constexpr int kLastStage = kStageCount;
    static constexpr int kLowestDifficulty = 1;
    static constexpr int kHighestDifficulty = 3;
    // A battle's run length when neither --frames nor --seconds is given.
    static constexpr double kBattleSeconds = 1800;

    // Assets are searched in the folder --assets names (empty when none), then
    // in those of the default folders that exist, in their order.
    std::string assetsDir;
    std::vector<std::string> defaultAssetDirs;
    std::string dataDir = "./data";
    // Game-server address; empty when none was given.
    std::string serverUrl;
    // Where serverUrl came from: "--server" or kServerVariable.
    std::string serverSource;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    bool realtime = false;
    std::string scriptPath;
    bool logScenes = false;
    // --battle: the stage to play once the boot is done (0 .. kLastStage,
    // kLastStage being the arena's row), with its difficulty and the number
    // of open stages; the seed, when given, goes to the random source first.
    std::optional<int> battleStage;
    int difficulty = kLowestDifficulty;
    int openStages = kStageCount;
    std::optional<long> seed;
    bool showHelp = false;
    // Empty unless the command line is unusable; then says why.
    std::string error;

    // `args` leaves out the program name. `serverVariable` is the value of
    // kServerVariable (null or empty when unset); --server wins over it.
    static HostOptions parse(const std::vector<std::string>& args, const std::vector<std::string>& defaultAssetDirs,
                             const char* serverVariable = nullptr);
    static std::string usage(const std::string& program, const std::vector<std::string>& defaultAssetDirs);

    bool ok() const { return error.empty(); }
};
