#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "GameServer.h"
#include "ShellFixture.h"
#include "core/HttpNode.h"
#include "core/gVar.h"
#include "engine/HttpClient.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/PageMission.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

// A home scene opened on the arena page, as the way back from an arena
// fight opens it, when the arena cannot be shown: it is never left empty.
class HomeSceneArenaFallbackTest : public testsupport::ShellFixture {
protected:
    void TearDown() override {
        engine::HttpClient::getInstance()->shutdown();
        HttpNode::hostUrl.clear();
        ShellFixture::TearDown();
    }

    HomeScene* openOnTheArenaPage() {
        HomeScene* home = HomeScene::Create(HomeScene::arenaPage);
        director->replaceScene(home);
        step();
        return home;
    }

    // Frames until the request's answer has come and been read, and past
    // the scene's next look at the request.
    void answerTheRequest() {
        for (int frame = 0; frame < 60; ++frame) {
            engine::HttpClient::getInstance()->waitUntilIdle(std::chrono::seconds(10));
            step();
        }
    }

    static bool showsTheMap(const HomeScene& home) {
        return home.page() == HomeScene::campaignPage && dynamic_cast<PageMission*>(home.pageLayer()) != nullptr;
    }
};

TEST_F(HomeSceneArenaFallbackTest, WithoutAUserIdShowsTheMap) {
    gVar::user_id = 0;
    HomeScene* home = openOnTheArenaPage();
    EXPECT_TRUE(showsTheMap(*home));
    EXPECT_FALSE(home->isArenaPageShown());
    EXPECT_NE(onRunningScene<ToastNode>(), nullptr);
}

class HomeSceneArenaFaultTest : public HomeSceneArenaFallbackTest, public ::testing::WithParamInterface<const char*> {};

// The ranking request refused, failing with an error page, redirected to a
// page or cut off by the server's fault.
TEST_P(HomeSceneArenaFaultTest, AFailedRankingRequestShowsTheMap) {
    GameServer standIn;
    ASSERT_TRUE(standIn.start());
    standIn.withWorld([](GameWorld& world) { gVar::user_id = world.addPlayer(1).id; });
    gVar::district = 1;
    standIn.addFault(*ServerFault::parse(GetParam()));
    HttpNode::hostUrl = standIn.url();

    HomeScene* home = openOnTheArenaPage();
    EXPECT_EQ(home->pageLayer(), nullptr); // waiting for the ranking
    answerTheRequest();
    EXPECT_TRUE(showsTheMap(*home)) << GetParam();
    EXPECT_FALSE(home->isArenaPageShown());
    bool asked = false;
    for (const std::string& target : standIn.targets()) asked = asked || target.find("type=4&") != std::string::npos;
    EXPECT_TRUE(asked);
}

INSTANTIATE_TEST_SUITE_P(Faults, HomeSceneArenaFaultTest,
                         ::testing::Values("type4=refuse", "type4=error", "type4=page", "all=refuse"));

} // namespace
