#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "OnlineFixture.h"
#include "ServerFault.h"
#include "content/UnitInfo.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "frontend/shell/Daily.h"
#include "frontend/shell/HomeMaskBtn.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/toolkit/ToolkitImages.h"

namespace {

// Selects which of the player's holdings a reward must change; the two week test also checks that
// gold and money stay put when the reward is of another kind.
enum class Kind { Gold, Money, Hero, Gun };

struct Reward {
    Kind kind;
    int amount; // gold, money, the hero or the gun row
};

// Rewards 1 to 14: the first week, then what every later week gives.
constexpr std::array<Reward, 14> kRewards{{{Kind::Gold, 1000},
                                           {Kind::Hero, 6},
                                           {Kind::Gun, 17},
                                           {Kind::Money, 100},
                                           {Kind::Money, 60},
                                           {Kind::Money, 50},
                                           {Kind::Money, 30},
                                           {Kind::Gold, 1000},
                                           {Kind::Money, 100},
                                           {Kind::Gold, 2000},
                                           {Kind::Money, 100},
                                           {Kind::Gold, 3000},
                                           {Kind::Money, 200},
                                           {Kind::Gold, 5000}}};

// A level of -1 marks an empty slot, so every other level counts as a gun.
int gunsHeld() {
    return static_cast<int>(std::count_if(gVar::guns_lvl.begin(), gVar::guns_lvl.end(), [](int l) { return l != -1; }));
}

// Level, row and rarity lie in three parallel arrays, so all three have to match in the same slot.
bool holdsGun(int row, int rarity, int level) {
    for (std::size_t slot = 0; slot < gVar::guns_lvl.size(); ++slot)
        if (gVar::guns_lvl[slot] == level && gVar::guns_id[slot] == row && gVar::guns_star[slot] == rarity) return true;
    return false;
}

using testsupport::uiSounds;

class DailyTest : public testsupport::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        images_.emplace();
        pictures_.emplace(std::initializer_list<const char*>{
            "ui/daily/bg.png", "ui/daily/btn.png", "ui/daily/btned.png", "ui/daily/unbtn.png",
            "ui/daily/accepted.png", "ui/public/close.png", "ui/public/closeed.png", "ui/main/gift/dailyBtn.png",
            "ui/main/gift/daily1.png", "ui/main/gift/daily2.png", "ui/main/gift/daily3.png"});
        // Nothing taken yet and today's reward open. The flag at index 6 is set so that closing
        // the popup merely closes it, and gold and money start at 0 so that tests can compare
        // against plain amounts.
        gVar::daily_times = 0;
        gVar::daily_today = 1;
        gVar::guide_story[6] = 1;
        gVar::gold = 0;
        gVar::money = 0;
    }

    // Gives up the popup before the pictures, and the pictures before the base fixture goes, the
    // reverse of the order in which they came.
    void TearDown() override {
        popup = nullptr;
        pictures_.reset();
        images_.reset();
        OnlineFixture::TearDown();
    }

    // A new day on the server, and the popup opened on it.
    void newDay(int taken) {
        // The client's numbers decide how the popup looks and whether it asks at all, while the
        // server's decide the claim. A claim closes the day, so a test that takes several has to
        // open it anew each time.
        standIn.withWorld([this, taken](GameWorld& world) {
            world.player(playerId)->dailyTimes = taken;
            world.player(playerId)->dailyOpen = true;
        });
        gVar::daily_times = taken;
        gVar::daily_today = 1;
        openPopup();
    }

    void openPopup() {
        // Takes the previous popup off the scene first, so there is never more than one to tap. A
        // popup reads its state when it is created, so tests that change gVar call this again.
        if (popup) popup->removeFromParentAndCleanup(true);
        popup = Daily::create();
        scene->addChild(popup.get(), 10002);
        step();
    }

    // Taps the day, lets the reply arrive, the toast close and the button
    // be marked.
    void take(int day) {
        ASSERT_TRUE(tap(popup->dayButton(day))) << day;
        ASSERT_TRUE(deliver()) << day;
        stepSeconds(2);
    }

    // Holds a reference of its own, so the popup can still be examined after it has removed itself
    // from the scene.
    engine::RefPtr<Daily> popup;

private:
    std::optional<testsupport::ToolkitImages> images_;
    std::optional<testsupport::PictureFolder> pictures_;
};

TEST_F(DailyTest, TwoWeeksGiveEachDaysRewardAndCountEveryDay) {
    // Put together before the loop, because the rewards change the very numbers that the claim
    // reports.
    const std::string firstClaim = "/serv/serv1/serv1.php?type=2&user_id=" + std::to_string(playerId) +
                                   "&gold=" + std::to_string(gVar::gold) + "&money=" + std::to_string(gVar::money) +
                                   "&stage=" + std::to_string(gVar::getStageSize()) +
                                   "&hero_level=" + std::to_string(gVar::getHeroTopLevel()) +
                                   "&hero_num=" + std::to_string(gVar::getHeroCount());
    for (int taken = 0; taken < static_cast<int>(kRewards.size()); ++taken) {
        newDay(taken);
        const Reward& reward = kRewards[static_cast<std::size_t>(taken)];
        const int gold = gVar::gold;
        const int money = gVar::money;
        const int guns = gunsHeld();
        // Puts one hero below full condition, so the checks below can see that taking a reward
        // brings every hero back to full, in memory and on disk.
        gVar::hero_status[0] = 50;
        // The seven buttons are used again each week: with 8 rewards taken the ninth is due, and 8
        // % 7 = 1 is the second button.
        take(taken % Daily::daysPerWeek);

        EXPECT_EQ(gVar::daily_times, taken + 1) << taken;
        EXPECT_EQ(gVar::daily_today, 0) << taken;
        EXPECT_EQ(player().dailyTimes, taken + 1) << taken;
        EXPECT_EQ(gVar::gold - gold, reward.kind == Kind::Gold ? reward.amount : 0) << taken;
        EXPECT_EQ(gVar::money - money, reward.kind == Kind::Money ? reward.amount : 0) << taken;
        // A granted hero comes with guns of his own.
        if (reward.kind != Kind::Hero) {
            EXPECT_EQ(gunsHeld() - guns, reward.kind == Kind::Gun ? 1 : 0) << taken;
        }
        EXPECT_TRUE(reward.kind != Kind::Hero || gVar::hero_unlock[6] != gVar::heroLocked) << taken;
        EXPECT_TRUE(reward.kind != Kind::Gun || holdsGun(17, 5, 1)) << taken;
        for (const int condition : gVar::hero_status) EXPECT_EQ(condition, UnitInfo::fullCondition) << taken;
        EXPECT_EQ(storedOnDisk("hero_status"), repeated(UnitInfo::fullCondition, gVar::heroCount)) << taken;
        // Tells the home screen's button layer that its badge is out of date; the layer clears the
        // flag when it has redrawn.
        EXPECT_TRUE(HomeMaskBtn::refresh) << taken;
        engine::ui::Button* button = popup->dayButton(taken % Daily::daysPerWeek);
        EXPECT_FALSE(button->isEnabled()) << taken;
        EXPECT_FALSE(button->isBright()) << taken;
    }
    const std::vector<std::string> claims = requestsWith("type=2&");
    ASSERT_EQ(claims.size(), kRewards.size());
    EXPECT_EQ(claims.front(), firstClaim);
}

TEST_F(DailyTest, TheTakenDayIsMarkedWithinHalfASecond) {
    newDay(2);
    ASSERT_TRUE(tap(popup->dayButton(2)));
    ASSERT_TRUE(deliver());
    // The reply alone doesn't mark the day. The button stays enabled for a moment, so code that
    // follows a claim can't rely on it being off already.
    EXPECT_TRUE(popup->dayButton(2)->isEnabled());
    stepSeconds(0.5f);
    EXPECT_FALSE(popup->dayButton(2)->isEnabled());
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{shown("dailysuccess")});
    EXPECT_EQ(uiSounds("sell"), 1);
}

TEST_F(DailyTest, EarlierDaysShowAsTakenAndLaterOnesRefuse) {
    newDay(2);
    for (const int day : {0, 1}) {
        EXPECT_FALSE(popup->dayButton(day)->isEnabled()) << day;
        EXPECT_FALSE(popup->dayButton(day)->isBright()) << day;
    }
    // Days still to come look the same as today's and can be pressed; they are refused only on the
    // tap, with a toast.
    for (int day = 2; day < Daily::daysPerWeek; ++day) EXPECT_TRUE(popup->dayButton(day)->isEnabled()) << day;
    for (int day = 3; day < Daily::daysPerWeek; ++day) {
        ASSERT_TRUE(tap(popup->dayButton(day))) << day;
        step();
        EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{shown("undaily")}) << day;
        clearToasts();
    }
    // One warning for each of the days 3, 4, 5 and 6.
    EXPECT_EQ(uiSounds("warning"), 4);
    EXPECT_TRUE(requestsWith("type=2&").empty());
    EXPECT_EQ(gVar::daily_times, 2);
}

TEST_F(DailyTest, TodayAlreadyTakenRefusesWithoutAsking) {
    newDay(0);
    // Only the client's value changes, and the server would still have the day open, so the
    // refusal comes from the popup itself.
    gVar::daily_today = 0;
    openPopup();
    const int gold = gVar::gold;
    ASSERT_TRUE(tap(popup->dayButton(0)));
    step();
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{shown("undaily")});
    EXPECT_TRUE(requestsWith("type=2&").empty());
    EXPECT_EQ(gVar::gold, gold);
}

TEST_F(DailyTest, AGunTheInventoryCannotTakeIsRefusedAndTheDayStaysOpen) {
    newDay(2);
    // The third reward is a gun, and with a level in every slot none is empty. The popup has to
    // notice this before it asks, or the server would count a day whose gun has no place.
    gVar::guns_lvl.fill(1);
    ASSERT_TRUE(tap(popup->dayButton(2)));
    stepSeconds(0.2f);
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{shown("fullwp")});
    EXPECT_EQ(uiSounds("warning"), 1);
    EXPECT_TRUE(requestsWith("type=2&").empty());
    EXPECT_EQ(player().dailyTimes, 2);
    EXPECT_EQ(gVar::daily_times, 2);
    EXPECT_EQ(gVar::daily_today, 1);
    EXPECT_TRUE(popup->dayButton(2)->isEnabled());

    // With room again the same day is taken.
    clearToasts();
    // Frees a single slot, which is all the reward needs.
    gVar::guns_lvl[149] = -1;
    take(2);
    EXPECT_TRUE(holdsGun(17, 5, 1));
    EXPECT_EQ(gVar::daily_times, 3);
}

TEST_F(DailyTest, AHeroOwnedAlreadyIsLeftAsHeIs) {
    gVar::unlockHero(6);
    gVar::hero_level[6] = 12;
    gVar::rebuildHero(6);
    // Counted after the unlocking, since a newly granted hero brings guns of his own. An unchanged
    // number then shows that the reward didn't grant him a second time, though the day still
    // counts as taken.
    const int guns = gunsHeld();
    newDay(1);
    take(1);
    EXPECT_EQ(gVar::daily_times, 2);
    EXPECT_EQ(gunsHeld(), guns);
    ASSERT_NE(gVar::heroes[6], nullptr);
    EXPECT_EQ(gVar::heroes[6]->level, 12);
}

// Runs the claim once for every fault mode the test support offers.
class DailyFaultTest : public DailyTest, public ::testing::WithParamInterface<const char*> {};

// The server's answer to a claim is one number; a damaged one grants and
// counts nothing.
TEST_P(DailyFaultTest, ADamagedClaimReplyGrantsNothing) {
    const std::string mode = GetParam();
    newDay(0);
    standIn.addFault(*ServerFault::parse("type2=" + mode));
    ASSERT_TRUE(tap(popup->dayButton(0)));
    ASSERT_TRUE(deliver());
    // Longer than the half second within which a taken day is marked, so an enabled button means
    // that nothing was granted.
    stepSeconds(0.6f);
    // A bare number is just what a claim expects, so this one mode passes as a sound reply and
    // grants the first day's 1000 gold.
    const bool granted = mode == "bare";
    EXPECT_EQ(gVar::gold, granted ? 1000 : 0);
    EXPECT_EQ(gVar::daily_times, granted ? 1 : 0);
    EXPECT_EQ(gVar::daily_today, granted ? 0 : 1);
    EXPECT_EQ(popup->dayButton(0)->isEnabled(), !granted);
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{shown(granted ? "dailysuccess" : "networkerr")});
}

INSTANTIATE_TEST_SUITE_P(Faults, DailyFaultTest, ::testing::ValuesIn(testsupport::faultModes()));

// The flag was set in SetUp, so closing leaves the current scene running. The parent can be read
// afterwards because the fixture still holds the popup.
TEST_F(DailyTest, ClosingRemovesThePopupOnceTheFlagIsSet) {
    openPopup();
    ASSERT_TRUE(tap(popup->findDescendantByName("close")));
    step();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(uiSounds("close"), 1);
}

TEST_F(DailyTest, TheFirstCloseSetsTheFlagAndGoesToTheCampaignMap) {
    gVar::guide_story[6] = 0;
    openPopup();
    ASSERT_TRUE(tap(popup->findDescendantByName("close")));
    step(2);
    EXPECT_EQ(gVar::guide_story[6], 1);
    // Reads the flag back from storage, since it must be saved as well as set in memory; otherwise
    // the detour to the map would come again after a restart.
    std::array<int, gVar::guideStoryCount> stored{};
    ASSERT_TRUE(gVar::getValueVectorByKey("guide_story", stored));
    EXPECT_EQ(stored[6], 1);
    auto* home = dynamic_cast<HomeScene*>(director->getRunningScene());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->page(), HomeScene::campaignPage);
}

TEST_F(DailyTest, LaterWeeksShowTheirOwnCaptions) {
    // The counts lie on both sides of the change: 6 is the last day of the first week and still
    // uses the "d" keys, 7 begins the second week with the "t" keys, and 20 shows that later weeks
    // keep them.
    for (const int taken : {0, 6, 7, 20}) {
        gVar::daily_times = taken;
        openPopup();
        const std::string prefix = taken > 6 ? "t" : "d";
        for (int day = 0; day < Daily::daysPerWeek; ++day) {
            auto* caption = dynamic_cast<engine::Label*>(popup->findDescendantByName("caption" + std::to_string(day)));
            ASSERT_NE(caption, nullptr) << taken;
            EXPECT_EQ(caption->getString(), UT::getConfStr("daily", prefix + std::to_string(day + 1))) << taken;
            // Without this check a missing text would pass, because the caption and the lookup
            // would both be empty and so equal.
            EXPECT_FALSE(caption->getString().empty()) << taken;
        }
    }
}

TEST_F(DailyTest, AnUnknownCountShowsNoDayToTake) {
    // A count of -1 means that the state is unknown. Each button can still be tapped, but every
    // tap ends in a warning and none in a claim.
    gVar::daily_times = -1;
    openPopup();
    for (int day = 0; day < Daily::daysPerWeek; ++day) {
        ASSERT_TRUE(tap(popup->dayButton(day))) << day;
        step();
        clearToasts();
    }
    EXPECT_EQ(uiSounds("warning"), Daily::daysPerWeek);
    EXPECT_TRUE(requestsWith("type=2&").empty());
}

class HomeMaskBtnTest : public DailyTest {
protected:
    // The button is there only after the layer has run for a moment, so the wait comes before any
    // use of dailyButton().
    HomeMaskBtn* addButtonLayer() {
        HomeMaskBtn* layer = HomeMaskBtn::create();
        scene->addChild(layer, 10002);
        stepSeconds(0.2f);
        return layer;
    }

    // Finds the popup that the layer opened on the running scene. The inherited popup member stays
    // null in these tests, because they never call openPopup().
    Daily* shownPopup() const { return onRunningScene<Daily>(); }

    // The badge on the button shows the picture.
    static bool shows(engine::ui::Button* button, const std::string& picture) {
        for (engine::Node* child : button->getChildren()) {
            auto* badge = dynamic_cast<engine::Sprite*>(child);
            if (badge && testsupport::ToolkitImages::shows(*badge, picture)) return true;
        }
        return false;
    }
};

TEST_F(HomeMaskBtnTest, TheBadgeFollowsTheRewardsTaken) {
    EXPECT_EQ(HomeMaskBtn::badgeOf(0), "ui/main/gift/daily3.png");
    EXPECT_EQ(HomeMaskBtn::badgeOf(1), "ui/main/gift/daily1.png");
    EXPECT_EQ(HomeMaskBtn::badgeOf(2), "ui/main/gift/daily2.png");
    for (const int times : {-1, 3, 7, 100}) EXPECT_EQ(HomeMaskBtn::badgeOf(times), "ui/main/gift/daily3.png") << times;

    HomeMaskBtn* layer = addButtonLayer();
    engine::ui::Button* first = layer->dailyButton();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getPosition().x, 47);
    EXPECT_FLOAT_EQ(first->getPosition().y, 110);
    EXPECT_TRUE(shows(first, "ui/main/gift/daily3.png"));
    gVar::daily_times = 2;
    // Changing the count alone isn't enough; the layer redraws when this flag is set, and then
    // clears it.
    HomeMaskBtn::refresh = true;
    stepSeconds(0.2f);
    EXPECT_FALSE(HomeMaskBtn::refresh);
    // The old button is replaced, not joined by a second one. That is why the button is fetched
    // from the layer again and the earlier pointer is not used.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(layer->dailyButton(), "ui/main/gift/daily2.png"));
}

TEST_F(HomeMaskBtnTest, WithoutAnIdThePressIsRefused) {
    gVar::user_id = 0;
    HomeMaskBtn* layer = addButtonLayer();
    ASSERT_TRUE(tap(layer->dailyButton()));
    step();
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{shown("useridnull")});
    EXPECT_EQ(uiSounds("warning"), 1);
    EXPECT_EQ(shownPopup(), nullptr);
}

// SetUp leaves a known count of 0, so the popup opens without a single request.
TEST_F(HomeMaskBtnTest, AKnownStateOpensThePopupAtOnce) {
    HomeMaskBtn* layer = addButtonLayer();
    ASSERT_TRUE(tap(layer->dailyButton()));
    step();
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_EQ(shownPopup()->getLocalZOrder(), 10002);
    EXPECT_EQ(uiSounds("menu"), 1);
    EXPECT_TRUE(standIn.targets().empty());
}

TEST_F(HomeMaskBtnTest, AnUnknownStateIsAskedForFirst) {
    // Only the server knows the 9 rewards taken. As 9 % 7 = 2, the third button is the one to take
    // and the second already counts as taken.
    standIn.withWorld([this](GameWorld& world) { world.player(playerId)->dailyTimes = 9; });
    gVar::daily_times = -1;
    gVar::daily_today = 0;
    HomeMaskBtn* layer = addButtonLayer();
    ASSERT_TRUE(tap(layer->dailyButton()));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(standIn.targets(),
              std::vector<std::string>{"/serv/serv1/serv1.php?type=1&user_id=" + std::to_string(playerId)});
    EXPECT_EQ(gVar::daily_times, 9);
    EXPECT_EQ(gVar::daily_today, 1);
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_TRUE(shownPopup()->dayButton(2)->isEnabled());
    EXPECT_FALSE(shownPopup()->dayButton(1)->isEnabled());
}

// Applies the same fault modes to the state reply. Here even a bare number is refused, because the
// state needs two.
class HomeMaskBtnFaultTest : public HomeMaskBtnTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HomeMaskBtnFaultTest, ADamagedStateReplyOpensNothing) {
    standIn.addFault(*ServerFault::parse(std::string("type1=") + GetParam()));
    gVar::daily_times = -1;
    HomeMaskBtn* layer = addButtonLayer();
    ASSERT_TRUE(tap(layer->dailyButton()));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(gVar::daily_times, -1);
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{shown("networkerr")});
}

INSTANTIATE_TEST_SUITE_P(Faults, HomeMaskBtnFaultTest, ::testing::ValuesIn(testsupport::faultModes()));

TEST_F(HomeMaskBtnTest, StateRepliesThatAreNoTwoNumbersAreRefused) {
    gVar::daily_times = -1;
    gVar::daily_today = 0;
    // Covers an empty reply, a missing half, letters, a negative count, a trailing bar, a number
    // too large for a 32-bit int and a wrong separator. Even where the first number reads well, as
    // in "3|x", neither value may change, or the client would be left with half a state.
    for (const char* reply : {"", "3", "3|", "|1", "a|1", "-2|1", "3|1|", "3|x", "99999999999|1", "3 1"}) {
        EXPECT_FALSE(HomeMaskBtn::takeState(reply)) << reply;
        EXPECT_EQ(gVar::daily_times, -1) << reply;
        EXPECT_EQ(gVar::daily_today, 0) << reply;
    }
    EXPECT_TRUE(HomeMaskBtn::takeState("12|1"));
    EXPECT_EQ(gVar::daily_times, 12);
    EXPECT_EQ(gVar::daily_today, 1);
}

} // namespace
