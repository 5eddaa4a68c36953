#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostProcess.h"
#include "HostSaveFile.h"
#include "HostTempDir.h"

namespace {

// What scripts/run does: the first-session script against the stand-in
// server on a free port, on a fresh data folder.
class FirstSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        run = runGameHost(
            {"--script", FIRST_SESSION_SCRIPT, "--log-scenes", "--server", server.url(), "--data", temp / "data"}, {},
            temp.path().string());
    }

    // The scenes of the "frame N: scene ..." lines, in order.
    std::vector<std::string> scenes() const {
        static const std::regex kSceneLine("frame [0-9]+: scene (.*)");
        std::vector<std::string> found;
        std::istringstream lines(run.out);
        std::smatch match;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_match(line, match, kSceneLine)) found.push_back(match[1]);
        return found;
    }

    std::vector<std::string> battleLines() const { return linesStartingWith(run.out, "battle "); }

    GameServer server;
    HostTempDir temp;
    HostRun run;
};

// The match ends by the mode's rule: the player's side reaches the stage's
// score first. The result screen reports the two open stages.
TEST_F(FirstSessionTest, GoesThroughAWonFirstStageBackHome) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("login: release flag off"), std::string::npos); // no tutorial overlays
    EXPECT_EQ(scenes(), (std::vector<std::string>{"engine::Scene [EntryScene]", "VideoAdcene", "LoginScene",
                                                  "FightLoading", "HomeScene", "FightLoading", "engine::Scene [Game]",
                                                  "FightLoading", "HomeScene"}))
        << run.out;
    const std::vector<std::string> lines = battleLines();
    ASSERT_EQ(lines.size(), 1u) << run.out;
    static const std::regex kSummary("battle stage=0 mode=tdm map=junkyard result=win ticks=[1-9][0-9]* score=7:[0-6]");
    EXPECT_TRUE(std::regex_match(lines[0], kSummary)) << lines[0];

    std::vector<GameWorld::Beacon> stageReports;
    server.withWorld([&](GameWorld& world) {
        for (const GameWorld::Beacon& beacon : world.beacons())
            if (beacon.kind == "stage") stageReports.push_back(beacon);
    });
    ASSERT_EQ(stageReports.size(), 1u);
    EXPECT_EQ(stageReports[0].userId, GameWorld::firstPlayerId);
    EXPECT_EQ(stageReports[0].value, 2);
}

TEST_F(FirstSessionTest, SavesTheOpenedStageTheRewardsAndTheLineUp) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const HostSaveFile::Entries saved = HostSaveFile::read(temp / "data/UserDefault.xml");
    const std::vector<int> stages = HostSaveFile::list(saved.at("stages"));
    ASSERT_EQ(stages.size(), 60u);
    EXPECT_EQ(stages[0], 1); // cleared on difficulty 1
    EXPECT_EQ(stages[1], 0); // opened
    EXPECT_TRUE(std::all_of(stages.begin() + 2, stages.end(), [](int s) { return s == -1; }));

    // 3000 at the start, 500 for the second hero, then the match's pay.
    EXPECT_GT(std::stoi(saved.at("gold")), 2500);
    EXPECT_EQ(saved.at("hero_unlock"), "0|0|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|");
    EXPECT_EQ(saved.at("array_list0"), "-2|1|0|0|0|");
    EXPECT_EQ(HostSaveFile::list(saved.at("guide_story")).at(0), 0); // the developer switch saves no first-entry mark
    // The tutorial's rule for the first stage counts its experience away.
    EXPECT_EQ(saved.at("hero_exp"), "0|0|0|0|0|0|0|0|0|0|0|0|");
    EXPECT_EQ(saved.at("hero_level"), "1|1|1|1|1|1|1|1|1|1|1|1|");
    // The first win's gun, level 1 and rarity 3, fills the fifth slot of the bag.
    EXPECT_NE(HostSaveFile::list(saved.at("guns_id")).at(4), -1);
    EXPECT_EQ(HostSaveFile::list(saved.at("guns_lvl")).at(4), 1);
    EXPECT_EQ(HostSaveFile::list(saved.at("guns_star")).at(4), 3);
}

} // namespace
