/*
 * Checks which video events lead on to the login scene: Stopped and Completed do, Playing and
 * Paused do not. The callback is called directly with a null sender, on a scene that the director
 * is not running.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "frontend/shell/LoginScene.h"
#include "frontend/shell/VideoAdcene.h"

namespace {

struct VideoEventCase {
    VideoAdcene::VideoEvent event;
    bool goesOn;
};

class VideoAdceneEventTest : public testsupport::EngineFixture,
                             public ::testing::WithParamInterface<VideoEventCase> {};

TEST_P(VideoAdceneEventTest, OnlyTheEndOfTheVideoGoesOnToTheLogin) {
    engine::RefPtr<VideoAdcene> video(VideoAdcene::create());
    video->videoEventCallback(nullptr, GetParam().event);
    // The callback only queues the login scene and the director switches at the next step, so the
    // pending scene is checked before the step and the running one after it.
    EXPECT_EQ(director->hasPendingScene(), GetParam().goesOn);
    step();
    EXPECT_EQ(dynamic_cast<LoginScene*>(director->getRunningScene()) != nullptr, GetParam().goesOn);
}

INSTANTIATE_TEST_SUITE_P(Events, VideoAdceneEventTest,
                         ::testing::Values(VideoEventCase{VideoAdcene::VideoEvent::Playing, false},
                                           VideoEventCase{VideoAdcene::VideoEvent::Paused, false},
                                           VideoEventCase{VideoAdcene::VideoEvent::Stopped, true},
                                           VideoEventCase{VideoAdcene::VideoEvent::Completed, true}));

} // namespace
