/*
 * Checks the dialog that reports a fight against an opponent to the game server and then shows
 * points, gold, rank and title. The plain tests cover the arithmetic and the title picture with no
 * scene. In the fixture, open() puts the dialog in the scene, which sends the report; deliverOne()
 * hands over the reply, and only then is the panel built. A failed report delays the panel but
 * does not suppress it. Gold is paid when the result is shown, so a dialog removed earlier pays
 * nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "ToolkitImages.h"
#include "battle/FightLoading.h"
#include "content/UnitInfo.h"
#include "core/GameServerStub.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/InputInjector.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TestImages.h"
#include "frontend/toolkit/DialogPKResult.h"
#include "frontend/toolkit/NumNode.h"

namespace {

// The dialog against the loopback game server, on a fresh player state
// whose best hero has the level each test gives.
class DialogPKResultTest : public testsupport::GameServerFixture {
protected:
    // The two ids differ, so a request that swapped them would not match the expected target.
    static constexpr int kPlayerId = 5;
    static constexpr int kOpponentId = 9;

    // Runs once before the first test of the suite, so its tests share the tables built here.
    static void SetUpTestSuite() { testsupport::buildBootTables(); }

    // The player state is opened after the server fixture is up, and the hero is set last because
    // it is written into that state.
    void SetUp() override {
        GameServerFixture::SetUp();
        state_.emplace();
        for (int& flag : gVar::game_conf) flag = 1;
        for (const char* picture : {"ui/dialog/resource/confirm.png", "ui/public/public_mask.png",
                                    "ui/pk/title/t1.png", "ui/pk/title/t7.png"})
            EXPECT_FALSE(images_.writePng(picture, 120, 50).empty()) << picture;
        engine::FileUtils::getInstance()->addSearchPath(images_.pathOf(""), true);
        setBestHeroLevel(1);
    }

    void TearDown() override {
        // Ends the player state before the base fixture goes down, the reverse of SetUp(). Left to
        // the destructor, it would end only after the base TearDown().
        state_.reset();
        GameServerFixture::TearDown();
    }

    // Replaces the hero in slot 0 only, so this is the best level as long as no other hero is
    // higher. The level is written after init(), so nothing init() sets can override it.
    static void setBestHeroLevel(int level) {
        auto hero = std::make_unique<UnitInfo>();
        hero->init();
        hero->level = level;
        gVar::heroes[0] = std::move(hero);
    }

    // The default ranks lie 80 apart: a win is then worth 5 points and shows rank 40, a loss is
    // worth 2 and shows rank 120.
    static DialogPKResult* make(bool won, int rank = 120, int opponentRank = 40) {
        return DialogPKResult::Create(kPlayerId, rank, kOpponentId, opponentRank, won, "me", "them");
    }

    // Puts the dialog where the end banner puts it.
    DialogPKResult* open(bool won) {
        DialogPKResult* dialog = make(won);
        dialog->setAnchorPoint({0, 0});
        scene->addChild(dialog, ZOrder::kDialog);
        return dialog;
    }

    int uiSounds(const std::string& name) const {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
            count += call.kind == engine::AudioCallKind::PlayEffect && call.path == "sound/UI/" + name + ".mp3";
        return count;
    }

    // Finds the panel through its confirm button. Null means that the result has not been built
    // yet, which the tests use as their sign for it.
    static engine::Node* panelOf(const DialogPKResult& dialog) {
        engine::Node* confirm = dialog.findDescendantByName("confirm");
        return confirm ? confirm->getParent() : nullptr;
    }

    // A missing node, or one of another type, records a failure and gives -1 instead of crashing
    // the test.
    static int numberOf(const DialogPKResult& dialog, const std::string& name) {
        auto* number = dynamic_cast<NumNode*>(dialog.findDescendantByName(name));
        EXPECT_NE(number, nullptr) << name;
        return number ? number->getNum() : -1;
    }

    static bool shows(engine::Node* node, const std::string& picture) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && testsupport::ToolkitImages::shows(*sprite, picture);
    }
    static bool showsTitle(const DialogPKResult& dialog, const std::string& picture) {
        return shows(dialog.findDescendantByName("title"), picture);
    }

    // Judged by the type of the running scene, so the callers step once after the tap to let the
    // scene change happen.
    bool leftTheBattle() const { return dynamic_cast<FightLoading*>(director->getRunningScene()) != nullptr; }

    testsupport::TempImageDir images_;
    // Optional, so that the state can begin in SetUp() and end in TearDown() rather than with the
    // fixture object.
    std::optional<testsupport::PlayerStateScope> state_;
};

// One fight and what it must give. The gap that decides the points is rank minus opponentRank, so
// it is positive when the opponent stands higher.
struct PointsCase {
    bool won;
    int rank;
    int opponentRank;
    int points;
    int shownRank;
};

// A win over a gap of 90 gives 8 points, gaps of 80 and 89 give 5, and 0 or -80 give 3. A loss
// gives 2 for gaps of 80 and 110 and 1 for -80. The winner is shown the opponent's rank even when
// it is the worse one, as with 200 against 120; the loser keeps 120.
TEST(DialogPKResultPoints, FollowTheOutcomeAndTheRankGap) {
    const PointsCase cases[] = {
        {true, 120, 40, 5, 40},   {true, 120, 30, 8, 30},   {true, 120, 31, 5, 31}, {true, 120, 200, 3, 200},
        {true, 120, 120, 3, 120}, {false, 120, 40, 2, 120}, {false, 120, 200, 1, 120}, {false, 120, 10, 2, 120},
    };
    for (const PointsCase& c : cases) {
        engine::RefPtr<DialogPKResult> dialog(DialogPKResult::Create(1, c.rank, 2, c.opponentRank, c.won, "", ""));
        EXPECT_EQ(dialog->getScore(), c.points) << c.won << " " << c.rank << " vs " << c.opponentRank;
        EXPECT_EQ(dialog->getRankId(), c.shownRank) << c.won << " " << c.rank << " vs " << c.opponentRank;
        // No director runs here to drain the pool, so the test lets go of the dialog itself.
        engine::AutoreleasePool::shared().drain();
    }
}

// White space around the number is ignored, so " 12\n" gives 12, and 0 to 99 are the accepted
// range. Anything else falls back to t1: a sign, trailing letters, a path, an empty reply or a
// number too large for an int. Reply text therefore never reaches the file name unchecked.
TEST(DialogPKResultTitle, OnlyASmallWholeNumberNamesAPicture) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"3", "ui/pk/title/t3.png"},      {" 12\n", "ui/pk/title/t12.png"},  {"0", "ui/pk/title/t0.png"},
        {"99", "ui/pk/title/t99.png"},    {"100", "ui/pk/title/t1.png"},     {"-3", "ui/pk/title/t1.png"},
        {"abc", "ui/pk/title/t1.png"},    {"", "ui/pk/title/t1.png"},        {"2x", "ui/pk/title/t1.png"},
        {"../../x", "ui/pk/title/t1.png"}, {"99999999999", "ui/pk/title/t1.png"},
    };
    for (const auto& [reply, picture] : cases) EXPECT_EQ(DialogPKResult::titlePicture(reply), picture) << reply;
    EXPECT_EQ(DialogPKResult::getMilitary("7"), 1);
}

TEST_F(DialogPKResultTest, TheGoldRewardIsAddedOnceWhateverTheCalls) {
    struct RewardCase {
        int bestLevel;
        bool won;
        int reward;
    };
    // The reward grows with the best hero's level, and a loss pays half the win rounded down: 33 /
    // 2 gives 16, 480 / 2 gives 240.
    const RewardCase cases[] = {{1, true, 33}, {1, false, 16}, {30, true, 480}, {30, false, 240}};
    for (const RewardCase& c : cases) {
        setBestHeroLevel(c.bestLevel);
        gVar::gold = 100;
        // Each case needs a new dialog, because one dialog pays only once.
        engine::RefPtr<DialogPKResult> dialog(make(c.won));
        EXPECT_EQ(dialog->getRewardGold(), c.reward) << c.bestLevel << " " << c.won;
        // The second call returns the same amount without paying again, so the gold ends at 133
        // and not 166 in the first case.
        EXPECT_EQ(dialog->getRewardGold(), c.reward) << c.bestLevel << " " << c.won;
        EXPECT_EQ(gVar::gold, 100 + c.reward) << c.bestLevel << " " << c.won;
    }
}

TEST_F(DialogPKResultTest, AnAcceptedReportShowsTheResultWithTheServersTitle) {
    // Set before the dialog opens, since opening it sends the request at once.
    server.setReply("7");
    gVar::gold = 0;
    DialogPKResult* dialog = open(true);
    EXPECT_EQ(uiSounds("droparmor"), 1);
    ASSERT_TRUE(server.waitForRequests(1));
    // The winner's report ends in result=1; the test of the failed report expects 0 for a loss.
    EXPECT_EQ(server.targets()[0], "/serv/serv0/serv1.php?type=7&user_id=5&dest_user_id=9&result=1");
    ASSERT_EQ(requestNodes().size(), 1u);
    EXPECT_EQ(requestNodes()[0]->getLocalZOrder(), ZOrder::kDialog);
    // Nothing is drawn while the reply is pending, not even the backdrop.
    EXPECT_EQ(dialog->getChildrenCount(), 0u);

    ASSERT_TRUE(deliverOne());
    engine::Node* panel = panelOf(*dialog);
    ASSERT_NE(panel, nullptr);
    // ASSERT, because the backdrop is read by index right after; the panel is the second child.
    ASSERT_EQ(dialog->getChildrenCount(), 2u);
    EXPECT_TRUE(shows(dialog->getChildren()[0], "ui/public/public_mask.png"));
    EXPECT_TRUE(showsTitle(*dialog, "ui/pk/title/t7.png"));
    engine::Node* title = dialog->findDescendantByName("title");
    EXPECT_EQ(title->getParent(), panel);
    EXPECT_FLOAT_EQ(title->getPositionX(), 300);
    EXPECT_FLOAT_EQ(title->getPositionY(), 110);
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.2f);
    engine::Node* confirm = dialog->findDescendantByName("confirm");
    EXPECT_FLOAT_EQ(confirm->getPositionX(), 119);
    EXPECT_FLOAT_EQ(confirm->getPositionY(), -5);
    // A win at 120 against 40 is a gap of 80, so 5 points and the opponent's rank; 33 gold is the
    // winner's reward at level 1.
    EXPECT_EQ(numberOf(*dialog, "points"), 5);
    EXPECT_EQ(numberOf(*dialog, "gold"), 33);
    EXPECT_EQ(numberOf(*dialog, "rank"), 40);
    // The gold is already paid when the panel appears. The same check after the tap shows that
    // confirming does not pay it again.
    EXPECT_EQ(gVar::gold, 33);

    // The request node takes touches until it is gone.
    stepSeconds(HttpNode::kRemovalSeconds + 0.1f);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(confirm));
    EXPECT_EQ(uiSounds("click"), 1);
    step();
    EXPECT_TRUE(leftTheBattle());
    EXPECT_EQ(gVar::gold, 33);
}

TEST_F(DialogPKResultTest, AFailedReportStillShowsTheDefaultTitleAndTheWayOut) {
    // This reply counts as a failed report: it brings up a toast, and the panel waits.
    server.setReply("-1");
    gVar::gold = 0;
    DialogPKResult* dialog = open(false);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.targets()[0], "/serv/serv0/serv1.php?type=7&user_id=5&dest_user_id=9&result=0");
    ASSERT_TRUE(deliverOne());
    EXPECT_EQ(toasts().size(), 1u);
    // Right after delivery there is still no panel; it comes only once the removal time of the
    // request node has passed.
    EXPECT_EQ(panelOf(*dialog), nullptr);

    stepSeconds(HttpNode::kRemovalSeconds + 0.2f);
    ASSERT_NE(panelOf(*dialog), nullptr);
    EXPECT_TRUE(showsTitle(*dialog, "ui/pk/title/t1.png"));
    // The figures do not depend on the server: a loss at 120 against 40 gives 2 points, the
    // player's own rank and half of 33 gold.
    EXPECT_EQ(numberOf(*dialog, "points"), 2);
    EXPECT_EQ(numberOf(*dialog, "rank"), 120);
    EXPECT_EQ(gVar::gold, 16);
    // The network toast takes touches while it is up.
    stepSeconds(1);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(dialog->findDescendantByName("confirm")));
    step();
    EXPECT_TRUE(leftTheBattle());
}

TEST_F(DialogPKResultTest, AReplyThatIsNoSmallNumberShowsTheDefaultTitle) {
    server.setReply("../../../etc/t");
    DialogPKResult* dialog = open(true);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(deliverOne());
    // Unlike a failed report, this one is accepted, so the panel is there right after delivery and
    // only the title falls back.
    ASSERT_NE(panelOf(*dialog), nullptr);
    EXPECT_TRUE(showsTitle(*dialog, "ui/pk/title/t1.png"));
}

TEST_F(DialogPKResultTest, WhileTheReportIsOutEveryTouchIsSwallowed) {
    int* below = addTouchCounter();
    // Held before the dialog opens, so the reply cannot arrive before the tap.
    server.hold();
    open(true);
    ASSERT_TRUE(server.waitForRequests(1));
    engine::InputInjector::shared().tapWorld({20, 20});
    EXPECT_EQ(*below, 0);
    // Lets the waiting reply go, so that the server is not still holding a request when the
    // fixture is torn down.
    server.release();
}

TEST_F(DialogPKResultTest, ADialogRemovedBeforeTheReplyTakesNoReplyAndNoGold) {
    server.hold();
    gVar::gold = 0;
    // Keeps the dialog alive after it leaves the scene, so that the end of the test can look
    // inside it.
    engine::RefPtr<DialogPKResult> kept(open(true));
    // Makes sure the request is really out before the dialog goes; otherwise the test might not
    // cover a late reply at all.
    ASSERT_TRUE(server.waitForRequests(1));
    kept->removeFromParent();
    server.release();
    ASSERT_TRUE(deliverOne());
    // Gives anything delayed the time to run before the test concludes that nothing happened.
    stepSeconds(1);
    EXPECT_EQ(panelOf(*kept), nullptr);
    EXPECT_EQ(gVar::gold, 0);
}

} // namespace
