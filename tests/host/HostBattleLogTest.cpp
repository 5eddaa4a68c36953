/*
 * Feeds the battle log a made-up status for each frame and compares the text it prints. A battle
 * gives one line, on the frame its status first says it has ended, however many ended frames
 * follow. An empty status plays the part of a frame without a battle.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/HostBattle.h"
#include "host/HostBattleLog.h"

namespace {

HostBattleStatus playing(int ticks) {
    HostBattleStatus status;
    status.running = true;
    status.ticks = ticks;
    status.mode = "tdm";
    status.map = "junkyard";
    status.stage = 0;
    return status;
}

HostBattleStatus endedWon(int ticks) {
    HostBattleStatus status = playing(ticks);
    status.ended = true;
    status.won = true;
    status.ownScore = 7;
    status.otherScore = 3;
    return status;
}

// The frames of a run: the status the game reports after each.
class HostBattleLogTest : public ::testing::Test {
protected:
    std::string logOf(const std::vector<HostBattleStatus>& frames) {
        std::size_t frame = 0;
        std::ostringstream out;
        // The log asks for the status through this callback, which reads the loop's index by
        // reference and so follows it from frame to frame.
        HostBattleLog log([&] { return frames[frame]; }, out);
        for (; frame < frames.size(); ++frame) log.afterFrame();
        return out.str();
    }
};

TEST_F(HostBattleLogTest, SummarisesABattleOnceOnTheFrameItEnds) {
    const std::string line = "battle stage=0 mode=tdm map=junkyard result=win ticks=90 score=7:3\n";
    EXPECT_EQ(logOf({{}, playing(1), playing(90), endedWon(90), endedWon(90), endedWon(90), {}}), line);
}

// Both battles have equal ticks and scores, so a line must not be dropped for looking like the
// last one.
TEST_F(HostBattleLogTest, EachBattleOfTheRunGetsItsLine) {
    const std::string line = "battle stage=0 mode=tdm map=junkyard result=win ticks=5 score=7:3\n";
    EXPECT_EQ(logOf({playing(4), endedWon(5), {}, playing(4), endedWon(5)}), line + line);
}

TEST_F(HostBattleLogTest, PrintsNothingWithoutAnEndedBattle) {
    EXPECT_EQ(logOf({{}, playing(1), playing(2), {}}), "");
}

} // namespace
