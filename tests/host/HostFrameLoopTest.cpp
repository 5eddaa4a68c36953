/*
 * Checks the loop that drives the engine frame by frame: how seconds become a frame count, where a
 * limit stops it and when its observer is called. The director's frame total is the independent
 * witness, read before and after because only the difference belongs to the loop.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "host/HostFrameLoop.h"

namespace {

class HostFramesFor : public ::testing::TestWithParam<std::pair<double, std::uint64_t>> {};

TEST_P(HostFramesFor, CoversAtLeastTheTime) {
    EXPECT_EQ(HostFrameLoop::framesFor(GetParam().first), GetParam().second);
}

// Part frames round up: 0.02 seconds is 1.2 frames, so 2. Whole counts such as 4.1 seconds, 246
// frames, must not gain one through rounding error. Negative times give 0, and huge ones stop at
// the count for kMaxSeconds.
INSTANTIATE_TEST_SUITE_P(Table, HostFramesFor,
                         ::testing::Values(std::pair{0.0, 0u}, std::pair{-1.0, 0u}, std::pair{0.001, 1u},
                                           std::pair{1.0 / 60, 1u}, std::pair{0.02, 2u}, std::pair{0.5, 30u},
                                           std::pair{4.1, 246u}, std::pair{5.0, 300u},
                                           std::pair{HostFrameLoop::kMaxSeconds, 60'000'000u},
                                           std::pair{1e300, 60'000'000u}));

using HostFrameLoopTest = testsupport::EngineFixture;

TEST_F(HostFrameLoopTest, StopsAtTheLimit) {
    const unsigned before = director->getTotalFrames();
    HostFrameLoop loop(3, false);
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(loop.currentFrame(), 1u);
    // One frame is already done, so this runs the remaining two; the step after it is refused and
    // adds none.
    loop.runToLimit();
    EXPECT_TRUE(loop.atLimit());
    EXPECT_FALSE(loop.step());
    EXPECT_EQ(loop.currentFrame(), 3u);
    EXPECT_EQ(director->getTotalFrames() - before, 3u);
    EXPECT_DOUBLE_EQ(director->getDeltaTime(), static_cast<float>(HostFrameLoop::kFrameSeconds));
}

TEST_F(HostFrameLoopTest, WithoutALimitRunsOnlyWhenStepped) {
    const unsigned before = director->getTotalFrames();
    HostFrameLoop loop(std::nullopt, false);
    // With no limit to reach this returns without running a frame, so the 100 counted below all
    // come from step().
    loop.runToLimit();
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(loop.step());
    EXPECT_FALSE(loop.atLimit());
    EXPECT_EQ(director->getTotalFrames() - before, 100u);
}

TEST_F(HostFrameLoopTest, TheObserverRunsAfterEveryFrame) {
    HostFrameLoop loop(2, false);
    std::vector<unsigned> seen;
    loop.setFrameObserver([&] { seen.push_back(director->getTotalFrames()); });
    const unsigned before = director->getTotalFrames();
    loop.runToLimit();
    // A refused step must not call the observer either, so two entries remain.
    EXPECT_FALSE(loop.step());
    EXPECT_EQ(seen, (std::vector<unsigned>{before + 1, before + 2}));
}

TEST_F(HostFrameLoopTest, RealTimeRunsTheSameFrames) {
    HostFrameLoop loop(2, true);
    loop.runToLimit();
    EXPECT_EQ(loop.currentFrame(), 2u);
    EXPECT_DOUBLE_EQ(director->getDeltaTime(), static_cast<float>(HostFrameLoop::kFrameSeconds));
}

} // namespace
