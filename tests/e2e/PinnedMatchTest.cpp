#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "HeadlessGame.h"
#include "MatchChecks.h"
#include "MatchDigest.h"
#include "Matches.h"
#include "battle/Game.h"

namespace {

constexpr long kSeed = 5;
constexpr int kTicksBetweenSamples = 250;
// The 5v5 "tdm" on seed 5. A change that moves it changes the simulation:
// update it in a commit of its own that says why.
constexpr const char* kPinnedDigest = "e8a7ced0f96c434f";
// When set, MatchesItsPinnedDigest writes the digest it got to this file.
constexpr const char* kDigestFileVariable = "E2E_DIGEST_FILE";

// Boots a game of its own, plays the match to its end and answers its
// digest; empty when the match does not run to an end.
std::string playPinnedMatch() {
    e2e::HeadlessGame game;
    Game* battle = e2e::startTdm5v5(game, kSeed);
    if (!battle) return {};
    const testsupport::SideTotals sides = testsupport::sideSizes(*battle);
    EXPECT_EQ(sides.blue, 5);
    EXPECT_EQ(sides.orange, 5);
    e2e::MatchDigest digest;
    const bool ran = e2e::playToEnd(*battle, [&digest](const Game& running) {
        if (running.tick % kTicksBetweenSamples == 0) digest.addTick(running);
    });
    if (!ran || !battle->ended) return {};
    digest.addEnd(*battle);
    return digest.hex();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

TEST(PinnedMatchTest, MatchesItsPinnedDigest) {
    const std::string digest = playPinnedMatch();
    if (const char* file = std::getenv(kDigestFileVariable)) std::ofstream(file) << digest << "\n";
    EXPECT_EQ(digest, kPinnedDigest);
}

TEST(PinnedMatchTest, TwoRunsInOneProcessAgree) {
    const std::string first = playPinnedMatch();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(playPinnedMatch(), first);
}

// This test program run twice more, each time for the pinned match alone.
TEST(PinnedMatchTest, TwoProcessesAgree) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    std::string digests[2];
    for (int run = 0; run < 2; ++run) {
        const std::filesystem::path file = dir / ("pinned-digest-" + std::to_string(getpid()) + "-" +
                                                  std::to_string(run));
        const std::string command = std::string(kDigestFileVariable) + "='" + file.string() + "' '" +
                                    self.string() + "' --gtest_filter=PinnedMatchTest.MatchesItsPinnedDigest" +
                                    " > /dev/null 2>&1";
        EXPECT_NE(std::system(command.c_str()), -1);
        digests[run] = readFile(file);
        std::filesystem::remove(file);
    }
    ASSERT_FALSE(digests[0].empty());
    EXPECT_EQ(digests[0], digests[1]);
}

} // namespace
