/*
 * Starts the built game-host as a child process, waits for it to end and hands back its exit code
 * and output, with small helpers for reading files and picking lines. Output goes to files rather
 * than pipes, so the child cannot stall on a full pipe while the parent waits.
 */
#include "HostProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string_view>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

constexpr std::string_view kServerVariable = "GAME_SERVER_URL";

std::vector<std::string> hostEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        // Compares the whole name up to "=", so a variable that merely begins the same way is
        // kept.
        if (text.substr(0, text.find('=')) != kServerVariable) entries.emplace_back(text);
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

// The pointers borrow the strings' own storage, so `texts` must stay alive and unchanged while
// they are used. The null at the end is what posix_spawn expects of both lists.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    // A file that cannot be opened gives an empty text, just like an empty file.
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}

std::string hostFixture(const std::string& name) { return std::string(GAME_TEST_FIXTURES) + "/host/" + name; }

HostRun runGameHost(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment,
                    const std::string& outputDir) {
    // Must come before pointersTo(), because inserting moves the strings.
    args.insert(args.begin(), GAME_HOST_BINARY);
    std::vector<char*> argv = pointersTo(args);
    std::vector<std::string> environment = hostEnvironment(extraEnvironment);
    std::vector<char*> envp = pointersTo(environment);

    const std::string outPath = outputDir + "/stdout.txt";
    const std::string errPath = outputDir + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC drops the output of an earlier run in the same folder.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);

    HostRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    int status = 0;
    // The output files are complete only once the child has ended.
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code and reports -1, as does one that never started.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}
