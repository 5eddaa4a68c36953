#pragma once

#include <string>
#include <vector>

// One run of the built game-host as its own process.
struct HostRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs game-host with `args` and this process's environment without the
// server address, plus `extraEnvironment` ("NAME=VALUE"); its output is caught
// in files in `outputDir`.
HostRun runGameHost(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment,
                    const std::string& outputDir);

std::string readFile(const std::string& path);

// The lines of `text` that begin with `start`, such as a run's "battle " summaries.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start);

// A checked-in host script or file of tests/fixtures/host.
std::string hostFixture(const std::string& name);
