#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostProcess.h"
#include "HostSaveFile.h"
#include "HostTempDir.h"

namespace {

// A ranked player of the stand-in's arena: the script picks his chat line.
constexpr int kRankedRival = 101;

const std::string kLogin = "wait-scene LoginScene 5\nwait 1\ntap-node startBtn\nwait-scene HomeScene 5\nwait 2\n";

struct PageCase {
    const char* page;
    // Opens the page and checks one of its own nodes.
    std::string steps;
};

// A fresh first run against the stand-in server, then second runs on its
// data folder. The first run plays for minutes under the sanitizers, so one
// test looks at all of it.
class TutorialRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.withWorld([](GameWorld& world) { world.postChatAs(kRankedRival, "Anyone for a duel"); });
    }

    HostRun play(const std::string& script) {
        return runGameHost({"--script", script, "--log-scenes", "--server", server.url(), "--data", temp / "data"},
                           {}, temp.path().string());
    }

    HostRun playSteps(const std::string& steps) {
        const std::string path = temp / "steps.txt";
        std::ofstream(path) << steps;
        return play(path);
    }

    HostSaveFile::Entries saved() const { return HostSaveFile::read(temp / "data/UserDefault.xml"); }

    GameServer server;
    HostTempDir temp;
};

void expectFourWonStagesEndingHome(const HostRun& run) {
    EXPECT_EQ(run.err.find("release flag off"), std::string::npos);
    const std::vector<std::string> battles = linesStartingWith(run.out, "battle ");
    ASSERT_EQ(battles.size(), 4u) << run.out;
    const std::vector<std::string> modes{"tdm map=junkyard", "tdm map=temple", "dom map=frigate", "tgg map=forest"};
    for (std::size_t stage = 0; stage < battles.size(); ++stage) {
        const std::regex won("battle stage=" + std::to_string(stage) + " mode=" + modes[stage] +
                             " result=win ticks=[0-9]+ score=[0-9]+:[0-9]+");
        EXPECT_TRUE(std::regex_match(battles[stage], won)) << battles[stage];
    }
    const std::vector<std::string> scenes = linesStartingWith(run.out, "frame ");
    ASSERT_FALSE(scenes.empty());
    EXPECT_NE(run.out.find("scene ChatScene"), std::string::npos) << run.out;
    EXPECT_NE(scenes.back().find("scene HomeScene"), std::string::npos) << scenes.back();
}

// Flags: the first entry, the first win's experience, the daily reward, the
// chat board and the arena. Six stages open: the fourth win opens two.
void expectEveryFlagTheOpenStagesAndTheGold(const HostSaveFile::Entries& saved) {
    EXPECT_EQ(saved.at("guide_story"), "1|1|1|0|1|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|");
    const std::vector<int> stages = HostSaveFile::list(saved.at("stages"));
    ASSERT_EQ(stages.size(), 60u);
    EXPECT_EQ(std::vector<int>(stages.begin(), stages.begin() + 7), (std::vector<int>{1, 1, 1, 1, 0, 0, -1}));
    EXPECT_EQ(saved.at("gold"), "1444");
    EXPECT_EQ(saved.at("user_id"), "1001");
    EXPECT_EQ(saved.at("hero_unlock"), "0|0|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|");
    for (const char* row : {"array_list1", "array_list2", "array_list3"}) EXPECT_EQ(saved.at(row), "-1|2|0|0|0|") << row;
    // The first hero carries the picked gun, upgraded once.
    const int primary = HostSaveFile::list(saved.at("hero_wp0")).at(0);
    ASSERT_GE(primary, 0);
    EXPECT_EQ(HostSaveFile::list(saved.at("guns_lvl")).at(static_cast<std::size_t>(primary)), 2);
}

// Past the tutorial's stage counts no page opens an overlay: each second run
// fails on its last step, the look for one of the overlay's nodes, and
// nothing the first run saved changes.
TEST_F(TutorialRunTest, AFreshFirstRunPlaysEveryStepAndASecondRunMeetsNone) {
    const HostRun first = play(hostFixture("tutorial-first-run.txt"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    expectFourWonStagesEndingHome(first);
    const HostSaveFile::Entries afterFirst = saved();
    expectEveryFlagTheOpenStagesAndTheGold(afterFirst);

    const std::vector<PageCase> pages{
        {"campaign map", "expect-node PageMission/0\n"},
        {"line-up", "tap-node start\nwait 2\nexpect-node PageBattle/startFight\n"},
        {"roster", "tap-node HomeTopBar/1\nwait 2\nexpect-node Hero/0\n"},
    };
    for (const PageCase& page : pages) {
        for (const std::string node : {"guideText", "guideHead", "guideTarget"}) {
            const std::string steps = kLogin + page.steps + "expect-node " + node + "\n";
            const auto lastLine = std::count(steps.begin(), steps.end(), '\n');
            const HostRun second = playSteps(steps);
            EXPECT_EQ(second.exitCode, 1) << page.page << " " << node;
            EXPECT_NE(second.err.find("line " + std::to_string(lastLine) + ": expect-node " + node +
                                      ": no node named '" + node + "' on the running scene"),
                      std::string::npos)
                << page.page << "\n" << second.err;
        }
    }
    EXPECT_EQ(HostSaveFile::differences(afterFirst, saved()), "");
}

} // namespace
