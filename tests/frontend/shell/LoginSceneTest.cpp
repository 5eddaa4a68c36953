#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameServer.h"
#include "PlayerStateFixture.h"
#include "battle/FightLoading.h"
#include "content/GunInfo.h"
#include "core/Data2.h"
#include "core/GameServerStub.h"
#include "core/HttpNode.h"
#include "core/gVar.h"
#include "engine/HttpClient.h"
#include "engine/InputInjector.h"
#include "engine/MainThreadQueue.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/LoginScene.h"
#include "frontend/toolkit/KeyLayer.h"

namespace {

// The login scene as the running scene, talking to the stand-in server.
class LoginSceneTest : public testsupport::PlayerStateFixture {
protected:
    // The server has to be running before its url can be taken. The host and release flag are
    // static and outlive the test, so their old values are kept for TearDown.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        useGeneratedAssets();
        ASSERT_TRUE(standIn.start());
        savedHost_ = HttpNode::hostUrl;
        savedRelease_ = gVar::release;
        HttpNode::hostUrl = standIn.url();
        Data2::channel = Data2::defaultChannel;
        gVar::version = "V1.10";
        gVar::release = 1;
        gVar::InitFirstGameData();
        gVar::is_first_login = true;
    }

    void TearDown() override {
        // Requests are stopped first, before the host is put back and while standIn still exists;
        // as a member it is destroyed after TearDown.
        engine::HttpClient::getInstance()->shutdown();
        HttpNode::hostUrl = savedHost_;
        gVar::release = savedRelease_;
        PlayerStateFixture::TearDown();
    }

    // A player the stand-in knows, as a second run finds him.
    int returningPlayer() {
        // The id is known once the world has added the player, so the callback hands it out by
        // reference. A login by this player yields daily_times 3 and daily_today 0.
        int id = 0;
        standIn.withWorld([&id](GameWorld& world) {
            GameWorld::Player& player = world.addPlayer(1);
            player.dailyTimes = 3;
            player.dailyOpen = false;
            id = player.id;
        });
        gVar::district = 1;
        gVar::user_id = id;
        gVar::is_first_login = false;
        return id;
    }

    // One frame makes the login scene the running scene; tests then call deliver to receive what
    // it asked for.
    LoginScene* enter() {
        auto* login = LoginScene::create();
        director->replaceScene(login);
        step();
        return login;
    }

    // Waits in real time until no request of the running scene is still
    // on the wire, then hands what came over in one frame. A reply may
    // already have been handed over in the frame that sent it.
    bool deliver() {
        const bool arrived = testsupport::waitForRunningSceneRequests();
        step();
        return arrived;
    }

    template <class T>
    int childrenOf(engine::Node* parent) const {
        // Adds 1 for each direct child of the type; deeper descendants are not counted.
        int count = 0;
        for (engine::Node* child : parent->getChildren()) count += dynamic_cast<T*>(child) != nullptr;
        return count;
    }

    GameServer standIn;

private:
    std::string savedHost_;
    int savedRelease_ = 1;
};

// Two round trips are needed. The first deliver brings the district, stores it and already gives
// the controls; the second brings the id from the registration sent to that district. The targets
// show this order.
TEST_F(LoginSceneTest, ANewPlayerGetsADistrictAndAnIdAndTheControlsOnce) {
    LoginScene* login = enter();
    ASSERT_TRUE(deliver());
    EXPECT_EQ(gVar::district, 1);
    EXPECT_EQ(storedOnDisk("district"), "1");
    ASSERT_NE(login->startMenu(), nullptr);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(gVar::user_id, GameWorld::firstPlayerId);
    EXPECT_EQ(storedOnDisk("user_id"), std::to_string(GameWorld::firstPlayerId));
    EXPECT_EQ(gVar::daily_times, 0);
    EXPECT_EQ(gVar::daily_today, 1);
    EXPECT_EQ(standIn.targets(), (std::vector<std::string>{
                                     "/serv/serv.php?version=V1.10&channel=windows",
                                     "/serv/serv1/serv1.php?type=0&version=V1.10&channel=windows&brand=no"}));

    // The timer's run after the replies adds nothing.
    stepSeconds(LoginScene::kStartDelay);
    // Had the timer built the controls again, there would be two menus here and more than two key
    // layers.
    EXPECT_EQ(childrenOf<engine::Menu>(login), 1);
    EXPECT_EQ(childrenOf<KeyLayer>(login), 2);
}

// With a district already known the district request is left out, and the registration goes to
// that district's own path, serv2 here. This form carries no brand, unlike the one that follows a
// district reply.
TEST_F(LoginSceneTest, AKnownDistrictRegistersWithTheLoginForm) {
    gVar::district = 2;
    enter();
    ASSERT_TRUE(deliver());
    EXPECT_EQ(standIn.targets(),
              std::vector<std::string>{"/serv/serv2/serv1.php?type=0&version=V1.10&channel=windows"});
    EXPECT_EQ(gVar::user_id, GameWorld::firstPlayerId);
    EXPECT_EQ(storedOnDisk("user_id"), std::to_string(GameWorld::firstPlayerId));
    EXPECT_EQ(gVar::daily_today, 1);
}

TEST_F(LoginSceneTest, AReturningPlayerLogsInAndTakesTheDailyState) {
    const int id = returningPlayer();
    // Starts at the opposite of what the server will say, so the 0 checked below must have come
    // from the reply.
    gVar::daily_today = 1;
    LoginScene* login = enter();
    ASSERT_TRUE(deliver());
    EXPECT_EQ(standIn.targets(), std::vector<std::string>{"/serv/serv1/serv1.php?type=1&user_id=" + std::to_string(id)});
    EXPECT_EQ(gVar::daily_times, 3);
    EXPECT_EQ(gVar::daily_today, 0);
    EXPECT_NE(login->startMenu(), nullptr);
}

// A refused login must not lock the player out: nothing is built when the failure arrives, but the
// timer supplies the controls later. The daily count of 5 stays, as there was no reply to replace
// it.
TEST_F(LoginSceneTest, WithoutAServerTheControlsComeFromTheTimerAndLeadHome) {
    returningPlayer();
    gVar::daily_times = 5;
    standIn.addFault({"all", FaultMode::Refuse});
    LoginScene* login = enter();
    ASSERT_TRUE(deliver());
    EXPECT_EQ(login->startMenu(), nullptr);
    EXPECT_EQ(gVar::daily_times, 5);
    stepSeconds(LoginScene::kStartDelay);
    ASSERT_NE(login->startMenu(), nullptr);

    ASSERT_TRUE(engine::InputInjector::shared().tapNode(login->startMenu()->getChildByName("startBtn")));
    step();
    step();
    ASSERT_NE(dynamic_cast<FightLoading*>(director->getRunningScene()), nullptr);
    EXPECT_FALSE(static_cast<FightLoading*>(director->getRunningScene())->isLoading());
    // The start-up's own pictures leave the cache with the login scene.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("ui/login/startBtn.png"), nullptr);
    // The loading scene holds for startDelay before it goes on; the extra 0.1 seconds makes sure
    // that moment has passed.
    stepSeconds(FightLoading::startDelay + 0.1f);
    auto* home = dynamic_cast<HomeScene*>(director->getRunningScene());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->page(), HomeScene::campaignPage);
}

// A damaged reply changes nothing it cannot read.
struct BadReplyCase {
    const char* name;
    bool knownDistrict;
    bool knownUser;
    // Request and kind of damage, as in type0=text. It has to be a text ServerFault::parse
    // accepts, because the result is dereferenced at once.
    const char* fault;
    int district;
    int userId; // -1: the returning player's
    int dailyTimes;
    int dailyToday;
};

// Joins the login fixture with a parameter, so each case gets a freshly started server and reset
// state.
class LoginBadReplyTest : public LoginSceneTest, public ::testing::WithParamInterface<BadReplyCase> {};

// The daily values are set to 7 and 1 beforehand, so a reply that is not taken leaves exactly
// these. The cut login reply shows a partial read: its count arrives and turns 7 into 3, while the
// daily flag is missing and stays 1, although the server's player would have given 0.
TEST_P(LoginBadReplyTest, IsNotReadPastWhatItHolds) {
    const BadReplyCase& c = GetParam();
    const int id = returningPlayer();
    // returningPlayer has set both values, so a case that lacks one clears it again. Without a
    // district the scene asks for one first; with a district but no id it registers.
    if (!c.knownDistrict) gVar::district = 0;
    if (!c.knownUser) gVar::user_id = 0;
    gVar::daily_times = 7;
    gVar::daily_today = 1;
    standIn.addFault(*ServerFault::parse(c.fault));
    enter();
    ASSERT_TRUE(deliver());
    stepSeconds(LoginScene::kStartDelay);
    EXPECT_EQ(gVar::district, c.district);
    EXPECT_EQ(gVar::user_id, c.userId < 0 ? id : c.userId);
    EXPECT_EQ(gVar::daily_times, c.dailyTimes);
    EXPECT_EQ(gVar::daily_today, c.dailyToday);
    // A refused district sends no registration.
    if (!c.knownDistrict) {
        // The one target is the district request itself: without a district there is nowhere to
        // register.
        EXPECT_EQ(standIn.targets().size(), 1u);
    }
}

// District damage leaves both district and id at 0. Registration damage keeps district 1 but gives
// no id, and login damage keeps both.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginBadReplyTest,
    ::testing::Values(BadReplyCase{"DistrictText", false, false, "district=text", 0, 0, 7, 1},
                      BadReplyCase{"DistrictEmpty", false, false, "district=empty", 0, 0, 7, 1},
                      BadReplyCase{"DistrictPage", false, false, "district=page", 0, 0, 7, 1},
                      BadReplyCase{"RegistrationText", true, false, "type0=text", 1, 0, 7, 1},
                      BadReplyCase{"RegistrationError", true, false, "type0=error", 1, 0, 7, 1},
                      BadReplyCase{"LoginWithoutBar", true, true, "type1=cut", 1, -1, 3, 1},
                      BadReplyCase{"LoginRefused", true, true, "type1=refuse", 1, -1, 7, 1}),
    [](const ::testing::TestParamInfo<BadReplyCase>& info) { return std::string(info.param.name); });

// Takes the first two numbers that follow seed 1, then moves the generator elsewhere with seed 99.
// The first showStart must seed with 1, so the first number comes again. The second call and the
// timer must not seed anew, or the first number would come a third time instead of the second.
TEST_F(LoginSceneTest, TheFirstRunSeedsOnceWithOne) {
    srand48(1);
    const long first = lrand48();
    const long second = lrand48();
    srand48(99);
    LoginScene* login = enter();
    login->showStart();
    EXPECT_EQ(lrand48(), first);
    login->showStart();
    stepSeconds(LoginScene::kStartDelay);
    EXPECT_EQ(lrand48(), second);
}

// Seed 1 belongs to the first run, where is_first_login is true; a later run must get another.
TEST_F(LoginSceneTest, ALaterRunSeedsWithTheClock) {
    gVar::is_first_login = false;
    EXPECT_NE(LoginScene::startSeed(), 1);
}

// The taps are indexes into LoginScene::switchOrder, which holds the buttons in the order they
// have to be tapped. The release flag starts at 1 and is expected to be 0 once all five taps were
// taken.
struct SwitchCase {
    const char* name;
    std::vector<int> taps;
    int release;
    int taken; // correct taps counted
};

class DeveloperSwitchTest : public LoginSceneTest, public ::testing::WithParamInterface<SwitchCase> {};

// A tap counts when it hits the next button in the order; a wrong one is ignored and does not
// reset the progress. With 0, 2, 1, 4, 2, 3, 4 the first 2 and the first 4 are passed over, and
// the other five complete the order. Starting with 4, 3, 2, 1 takes none, as button 0 is still
// awaited.
TEST_P(DeveloperSwitchTest, OnlyTheFixedOrderClearsTheReleaseFlag) {
    standIn.addFault({"all", FaultMode::Refuse});
    LoginScene* login = enter();
    // With the requests refused, it is the timer that builds the buttons, so it has to run before
    // they can be looked up.
    stepSeconds(LoginScene::kStartDelay);
    for (int index : GetParam().taps) {
        auto* button = dynamic_cast<engine::ui::Button*>(login->getChildByName(LoginScene::switchOrder[index].name));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(button));
        step();
    }
    EXPECT_EQ(gVar::release, GetParam().release);
    EXPECT_EQ(login->switchTaps(), GetParam().taken);
    for (int i = 0; i < LoginScene::kSwitchCount; ++i) {
        auto* button = static_cast<engine::ui::Button*>(login->getChildByName(LoginScene::switchOrder[i].name));
        // A taken button is disabled, so the first taken ones are off and the rest still on.
        // Buttons tapped out of order must have stayed enabled.
        EXPECT_EQ(button->isEnabled(), i >= GetParam().taken) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, DeveloperSwitchTest,
                         ::testing::Values(SwitchCase{"InOrder", {0, 1, 2, 3, 4}, 0, 5},
                                           SwitchCase{"OutOfOrderTapsAreIgnored", {0, 2, 1, 4, 2, 3, 4}, 0, 5},
                                           SwitchCase{"FourTaps", {0, 1, 2, 3}, 1, 4},
                                           SwitchCase{"MiddleFirst", {4, 3, 2, 1}, 1, 0}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(LoginSceneTest, TheFirstStartMarksTheFirstEntryOnlyWithTheReleaseFlag) {
    standIn.addFault({"all", FaultMode::Refuse});
    gVar::guide_story[0] = 0;
    LoginScene* login = enter();
    stepSeconds(LoginScene::kStartDelay);
    // Called directly instead of through the button. With the release flag at 1 the start marks
    // the first entry in memory and saves it as well.
    login->startGame(nullptr);
    EXPECT_EQ(gVar::guide_story[0], 1);
    EXPECT_EQ(storedOnDisk("guide_story").substr(0, 1), "1");

    // Clears the mark in memory and on disk, so that a second marking would show in both. With the
    // flag at 0 neither may change.
    gVar::guide_story[0] = 0;
    gVar::saveRestData();
    gVar::release = 0;
    login->startGame(nullptr);
    EXPECT_EQ(gVar::guide_story[0], 0);
    EXPECT_EQ(storedOnDisk("guide_story").substr(0, 1), "0");
}

} // namespace
