/*
 * Starts the real game-host program with different options and judges it from outside: by its exit
 * code, its two output streams and the files it leaves in the data folder. Exit code 0 stands for
 * a completed run, 1 for a script step that failed while playing, and 2 for input that was
 * refused, be it an option, a script line or the server address. Later tests play whole battles
 * and compare runs, which relies on the host giving the same output for the same input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "HostProcess.h"
#include "HostTempDir.h"

namespace {

// The built game-host as its own process, with its output caught in files.
class GameHostTest : public ::testing::Test {
protected:
    HostRun runHost(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment = {}) {
        return runGameHost(std::move(args), extraEnvironment, temp.path().string());
    }

    // Each call overwrites the same steps.txt, so a test has one script at a time. The temporary
    // stream closes at the end of its statement, so the text is on disk before the host starts.
    std::string writeScript(const std::string& text) {
        const std::string path = temp / "steps.txt";
        std::ofstream(path) << text;
        return path;
    }

    HostTempDir temp;
    // Built from temp, so it must stay declared after it: members are initialised in that order.
    // The path is only named here; the host creates the folder.
    const std::string dataDir = temp / "data";
};

TEST_F(GameHostTest, RunsHeadlessForSomeFramesAndLogsTheFirstScene) {
    const HostRun run = runHost({"--frames", "10", "--log-scenes", "--data", dataDir});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // rfind with position 0 matches only at the very start, so the scene line must be the first
    // output.
    EXPECT_EQ(run.out.rfind("frame 1: scene engine::Scene", 0), 0u) << run.out;
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
}

TEST_F(GameHostTest, WaitsForTheLaunchScene) {
    const std::string script = writeScript("# the launch scene\nwait-scene Scene 1\nwait 0.5\n");
    const HostRun run = runHost({"--script", script, "--data", dataDir, "--server", "http://127.0.0.1:9"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(GameHostTest, AFailingStepExitsWithOneAndSaysWhy) {
    const std::string script = writeScript("wait 0.1\ntap-node NoSuchButton\nwait 1\n");
    const HostRun run = runHost({"--script", script, "--data", dataDir});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("line 2: tap-node NoSuchButton: no node named 'NoSuchButton' on the running scene"),
              std::string::npos)
        << run.err;
}

TEST_F(GameHostTest, ABadScriptLineExitsWithTwo) {
    const std::string script = writeScript("wait 1\nwiggle\n");
    const HostRun run = runHost({"--script", script, "--data", dataDir});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("line 2: wiggle: unknown step 'wiggle'"), std::string::npos) << run.err;
}

TEST_F(GameHostTest, ABadOptionExitsWithTwoAndTheUsage) {
    const HostRun run = runHost({"--frames", "many"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--frames needs a whole number"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    // The usage after a mistake belongs on the error stream; only --help prints it to standard
    // output.
    EXPECT_EQ(run.out, "");
}

TEST_F(GameHostTest, HelpDescribesTheOptions) {
    const HostRun run = runHost({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("--script FILE"), std::string::npos) << run.out;
}

TEST_F(GameHostTest, RunsWithTheSameOptionsRepeatExactly) {
    // Output that hangs on thread timing differs only now and then, so one pair of runs is not enough.
    constexpr int kRuns = 5;
    HostRun first;
    for (int i = 0; i < kRuns; ++i) {
        // A new folder each round, so that no run starts from what an earlier one saved.
        HostTempDir freshData;
        const HostRun run = runHost({"--seconds", "3", "--log-scenes", "--data", freshData / "data"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        if (i == 0) {
            first = run;
            continue;
        }
        EXPECT_EQ(run.out, first.out) << "run " << i + 1;
        EXPECT_EQ(run.err, first.err) << "run " << i + 1;
    }
    EXPECT_NE(first.out.find("scene engine::Scene [EntryScene]"), std::string::npos) << first.out;
}

// The address is given with a trailing slash and reported without it.
TEST_F(GameHostTest, TakesTheServerAddressFromTheEnvironmentAndSaysSo) {
    const HostRun run = runHost({"--frames", "3", "--data", dataDir}, {"GAME_SERVER_URL=http://127.0.0.1:9/"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("game server: http://127.0.0.1:9 (from GAME_SERVER_URL)"), std::string::npos) << run.err;
}

TEST_F(GameHostTest, ABadServerAddressInTheEnvironmentExitsWithTwo) {
    const HostRun run = runHost({"--frames", "3", "--data", dataDir}, {"GAME_SERVER_URL=localhost:80"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("GAME_SERVER_URL needs an http:// or https:// address, not 'localhost:80'"),
              std::string::npos)
        << run.err;
    // The address is refused before the data folder is made, so a bad setting leaves nothing
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dataDir));
}

TEST_F(GameHostTest, PacesInRealTime) {
    const HostRun run = runHost({"--realtime", "--frames", "3", "--data", dataDir});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// Campaign stages go through the line-up's road, the arena row through the fight reply's.
TEST_F(GameHostTest, ABattleBootsLoadsTheStageAndSummarisesTheRun) {
    // 60 is the arena row and 0 the first campaign stage, so both roads are taken.
    for (const char* stage : {"60", "0"}) {
        HostTempDir freshData;
        const HostRun run = runHost(
            {"--battle", stage, "--seed", "3", "--seconds", "8", "--log-scenes", "--data", freshData / "data"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("scene FightLoading"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("[Game]"), std::string::npos) << run.out;
        const std::string summary = run.out.substr(run.out.rfind("battle stage="));
        // Including " mode=" pins the whole stage number, so stage 0 can't be met by a longer
        // number that begins with 0.
        EXPECT_EQ(summary.rfind(std::string("battle stage=") + stage + " mode=", 0), 0u) << summary;
        // Eight seconds are too short to decide the match, yet the cut-off run still gets its
        // summary, with "none" as the result.
        EXPECT_NE(summary.find(" result=none ticks="), std::string::npos) << summary;
    }
}

TEST_F(GameHostTest, ABattleWithTheSameSeedRepeatsExactly) {
    HostRun first;
    for (int i = 0; i < 2; ++i) {
        HostTempDir freshData;
        const HostRun run = runHost({"--battle", "60", "--seed", "11", "--frames", "600", "--data", freshData / "data"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The first round compares the output with itself; the second makes the real comparison.
        if (i == 0) first = run;
        EXPECT_EQ(run.out, first.out);
    }
    // Without --log-scenes nothing is printed ahead of the summary, so it must open the output.
    EXPECT_EQ(first.out.rfind("battle stage=60 mode=tdm map=construction result=none ticks="), 0u) << first.out;
}

// The checked-in script walks, jumps, swaps guns, fires with both sticks,
// pauses and resumes, and waits for the end banner, reading the HUD's labels.
TEST_F(GameHostTest, ABattlePlayedByTouchReachesTheEndBanner) {
    const HostRun run = runHost({"--battle", "60", "--seed", "5", "--script",
                                 hostFixture("touch-battle.txt"), "--data", dataDir});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Needed before the substr below, which throws when rfind finds nothing.
    ASSERT_NE(run.out.find("battle stage="), std::string::npos) << run.out;
    const std::string summary = run.out.substr(run.out.rfind("battle stage="));
    // Ticks and score are exact because the seed and the script fix the whole battle. A change to
    // the battle's rules, its timing or the script can move these numbers. The player's score
    // comes first, so 0:12 is a loss.
    EXPECT_EQ(summary, "battle stage=60 mode=tdm map=construction result=loss ticks=7770 score=0:12\n");
}

// Two runs on one data folder: the first taps through the campaign map's
// and the line-up's tutorial steps and saves what they did; the second has
// no first entry, and the campaign map, still at one open stage, plays its
// tutorial again (it runs whenever the map opens at a stage count it knows).
TEST_F(GameHostTest, AFirstRunTapsThroughTheTutorialAndASecondRunKeepsWhatItSaved) {
    const HostRun first = runHost({"--script", hostFixture("tutorial-line-up.txt"),
                                   "--data", dataDir});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string saved = readFile(dataDir + "/UserDefault.xml");
    // Entries without a closing tag check only the start of a list; those with one must match in
    // full.
    for (const char* entry : {"<entry key=\"guide_story\">1|0|", "<entry key=\"gold\">100</entry>",
                              "<entry key=\"hero_unlock\">0|0|-1|", "<entry key=\"array_list0\">-1|2|0|0|0|</entry>"})
        EXPECT_NE(saved.find(entry), std::string::npos) << entry << "\n" << saved;

    // This script taps no tutorial step before the home scene, so it gets to the guide text only
    // if the saved state is taken up.
    const std::string script = writeScript(
        "wait-scene LoginScene 5\nwait 1\ntap-node startBtn\nwait-scene HomeScene 5\nwait 1\n"
        "expect-label guideText Welcome, soldier. Your first fight is waiting.\n");
    const HostRun second = runHost({"--script", script, "--data", dataDir});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(readFile(dataDir + "/UserDefault.xml").find("<entry key=\"guide_story\">1|0|"), std::string::npos);
}

} // namespace
