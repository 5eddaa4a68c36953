/*
 * Checks the score shop: which cards a military grade is offered, what a card costs, and how a
 * purchase takes points from PK::score and puts a perk into gVar::perks. The purchase tests set
 * the score, open a page with open(), buy by a tap or by calling buy(), and then read back the
 * score, perk lists, toasts, sounds or stored total. The total under ScoreMall::spentKey outlives
 * the page, and pointsLeft() takes it off the points a server counts, so points once spent do not
 * come back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "content/Stats_Perks.h"
#include "engine/ui/ScrollView.h"
#include "frontend/shell/PK.h"
#include "frontend/shell/ScoreMall.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToolkitImages.h"

namespace {

using testsupport::shownText;
using testsupport::toastTexts;
using testsupport::uiSounds;

class ScoreMallTest : public testsupport::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        images_.emplace();
        images_->searchFirst();
        pictures_.emplace(std::initializer_list<const char*>{"ui/mall/buy1.png", "ui/mall/buy2.png",
                                                             "ui/public/returnBtn.png"});
        // Both globals outlive a test, so TearDown puts them back; otherwise the grade or release
        // flag of one test could leak into the next.
        savedRelease_ = gVar::release;
        savedMilitary_ = gVar::military;
        gVar::release = 1;
        gVar::military = 1;
        PK::score = 0;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    }

    void TearDown() override {
        // The page is released before its picture folders go and before the base fixture takes its
        // own state down.
        shop = nullptr;
        gVar::release = savedRelease_;
        gVar::military = savedMilitary_;
        PK::score = 0;
        pictures_.reset();
        images_.reset();
        ShellFixture::TearDown();
    }

    // Opens a page for one grade in place of the page before it. The grade is set before create()
    // because the offers depend on it, and the step runs a frame before a test taps the page.
    ScoreMall* open(int grade) {
        gVar::military = grade;
        if (shop) shop->removeFromParentAndCleanup(true);
        shop = ScoreMall::create();
        shop->setAnchorPoint({0, 0});
        scene->addChild(shop.get(), 10002);
        step();
        return shop.get();
    }

    // Counts the slots of one perk list that hold a position. List 0 takes attachments and list 1
    // equipment, so a bought card 21 shows up as held(1, 10).
    static int held(int list, int position) {
        const auto& slots = gVar::perks[static_cast<std::size_t>(list)];
        return static_cast<int>(std::count(slots.begin(), slots.end(), position));
    }

    // A reference of the test's own, so a page that has closed itself can still be asked for its
    // parent.
    engine::RefPtr<ScoreMall> shop;

private:
    std::optional<testsupport::ToolkitImages> images_;
    std::optional<testsupport::PictureFolder> pictures_;
    int savedRelease_ = 1;
    int savedMilitary_ = 1;
};

TEST_F(ScoreMallTest, TheTablesHoldSeventeenAttachmentsAndFifteenEquipmentItems) {
    EXPECT_EQ(Stats_Perks::weapAr.size(), 17u);
    EXPECT_EQ(Stats_Perks::armorAr.size(), 15u);
}

// Card 0 is attachment 0, card 1 equipment item 0 and card 2 attachment 1. The offers are compared
// before open(9) replaces the page they came from. Grade 9 has 3 * 9 = 27 cards, and the list is
// 206 wide for each of them.
TEST_F(ScoreMallTest, GradeOneOffersThreeCardsAtSixtyPoints) {
    const std::vector<const Stats_Perks*>& offers = open(1)->offers();
    EXPECT_EQ(offers, (std::vector<const Stats_Perks*>{Stats_Perks::weapAr[0], Stats_Perks::armorAr[0],
                                                        Stats_Perks::weapAr[1]}));
    for (int card = 0; card < 3; ++card) EXPECT_EQ(ScoreMall::getCostID(card), 60);
    EXPECT_FLOAT_EQ(open(9)->cardList()->getInnerContainerSize().width, 27 * 206);
}

// A grade and the number of cards it is offered: three a grade up to 27 at grade 9, then 30 + 2 =
// 32 at grade 10.
struct GradeCase {
    int grade;
    std::size_t cards;
};

class ScoreMallGradeTest : public ScoreMallTest, public ::testing::WithParamInterface<GradeCase> {};

// Cards alternate attachment j and equipment item j.
TEST_P(ScoreMallGradeTest, OffersAlternateUpToThreeAGrade) {
    const GradeCase& c = GetParam();
    const std::vector<const Stats_Perks*>& offers = open(c.grade)->offers();
    ASSERT_EQ(offers.size(), c.cards) << c.grade;
    // Only the first 30 cards alternate. Cards 30 and 31 of grade 10 are both attachments, and
    // without the bound card 31 would be looked up as armorAr[15], past the end of its 15 items.
    for (std::size_t card = 0; card < std::min<std::size_t>(offers.size(), 30); ++card) {
        const Stats_Perks::List& list = card % 2 == 0 ? Stats_Perks::weapAr : Stats_Perks::armorAr;
        EXPECT_EQ(offers[card], list[card / 2]) << c.grade << " card " << card;
    }
}

// A grade outside 1..10 offers as grade 1 does.
INSTANTIATE_TEST_SUITE_P(Grades, ScoreMallGradeTest,
                         ::testing::Values(GradeCase{1, 3}, GradeCase{2, 6}, GradeCase{5, 15}, GradeCase{9, 27},
                                           GradeCase{10, 32}, GradeCase{0, 3}, GradeCase{-4, 3},
                                           GradeCase{11, 3}));

// Thirty alternating cards use up attachments 0 to 14 and all 15 equipment items. The two extra
// cards start again at attachment 14, so attachment 16, the last of the 17, is not offered even at
// the top grade.
TEST_F(ScoreMallTest, GradeTenAddsAttachmentFourteenAgainAndFifteenButNeverSixteen) {
    const std::vector<const Stats_Perks*>& offers = open(10)->offers();
    ASSERT_EQ(offers.size(), 32u);
    EXPECT_EQ(offers[30], Stats_Perks::weapAr[14]);
    EXPECT_EQ(offers[31], Stats_Perks::weapAr[15]);
    EXPECT_EQ(std::count(offers.begin(), offers.end(), Stats_Perks::weapAr[16]), 0);
}

// The price follows the card's place, not its item: attachment 7 is card 14 and costs 60,
// equipment item 7 is card 15 and costs 80.
TEST_F(ScoreMallTest, CardsFromFifteenOnCostEighty) {
    for (int card = 0; card < 15; ++card) EXPECT_EQ(ScoreMall::getCostID(card), 60) << card;
    for (int card = 15; card < 32; ++card) EXPECT_EQ(ScoreMall::getCostID(card), 80) << card;
}

// One point below the price of 60. A refusal has to leave the score, the spent total and the perk
// list as they were. The card's node is found by its index used as a name.
TEST_F(ScoreMallTest, FiftyNinePointsAreShortOfTheFirstCard) {
    PK::score = 59;
    open(1);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(shop->findDescendantByName("0")));
    step();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shownText("lackScore")});
    EXPECT_EQ(uiSounds("warning"), 1);
    EXPECT_EQ(PK::score, 59);
    EXPECT_EQ(ScoreMall::spentPoints(), 0);
    EXPECT_EQ(held(0, 0), 0);
}

// A score equal to the price is enough. The points display has to follow PK::score on the open
// page, and the 60 has to reach the disk to count as spent later on.
TEST_F(ScoreMallTest, SixtyPointsBuyTheFirstCard) {
    PK::score = 60;
    open(1);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(shop->findDescendantByName("0")));
    step();
    EXPECT_EQ(PK::score, 0);
    EXPECT_EQ(shop->pointsDisplay()->getNum(), 0);
    EXPECT_EQ(held(0, 0), 1);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shownText("buyitemSuccess")});
    EXPECT_EQ(uiSounds("umessage"), 1);
    EXPECT_EQ(storedOnDisk(ScoreMall::spentKey), "60");
}

// The position added is card / 2 and the list follows from odd or even: 21 is equipment item 10,
// 20 is attachment 10. Both lie past card 14, hence 80 points each.
TEST_F(ScoreMallTest, EachCardAddsItsOwnListPosition) {
    PK::score = 1000;
    open(9);
    shop->buy(21);
    EXPECT_EQ(held(1, 10), 1);
    EXPECT_EQ(held(0, 10), 0);
    shop->buy(20);
    EXPECT_EQ(held(0, 10), 1);
    EXPECT_EQ(PK::score, 1000 - 80 - 80);
}

TEST_F(ScoreMallTest, AFullPerkListRefusesBeforeSpending) {
    PK::score = 100;
    open(1);
    // Position 3 in every slot leaves none free, and since card 1 stands for position 0, a wrongly
    // added perk would still show in held(1, 0).
    gVar::perks[1].fill(3);
    shop->buy(1);
    step();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shownText("fullperk")});
    EXPECT_EQ(uiSounds("umessage"), 0);
    EXPECT_EQ(PK::score, 100);
    EXPECT_EQ(shop->pointsDisplay()->getNum(), 100);
    EXPECT_EQ(ScoreMall::spentPoints(), 0);
    EXPECT_EQ(held(1, 0), 0);
}

// With the flag at 0 the score may go below zero, here 10 - 60 = -50, and the perk is added all
// the same.
TEST_F(ScoreMallTest, WithoutTheReleaseFlagThePriceIsTakenUnchecked) {
    gVar::release = 0;
    PK::score = 10;
    open(1);
    shop->buy(0);
    EXPECT_EQ(PK::score, -50);
    EXPECT_EQ(held(0, 0), 1);
}

// Follows the spent total over three pages. Nothing is spent at first, so a count of 100 gives
// 100, and card 0 leaves 40. The same count then gives 100 - 60 = 40, too little for card 1. A
// count of 200 gives 140, the second purchase raises the total to 120, and 200 - 120 leaves 80.
TEST_F(ScoreMallTest, SpentPointsStayOffTheScoreOfAReopenedPage) {
    PK::score = ScoreMall::pointsLeft(100);
    open(1)->buy(0);
    EXPECT_EQ(PK::score, 40);

    // The ranking reply counts the same 100 points again.
    PK::score = ScoreMall::pointsLeft(100);
    EXPECT_EQ(PK::score, 40);
    open(1)->buy(1);
    EXPECT_EQ(toastTexts().back(), shownText("lackScore"));
    EXPECT_EQ(held(1, 0), 0);

    // A won fight later: the server counts 200 points.
    PK::score = ScoreMall::pointsLeft(200);
    EXPECT_EQ(PK::score, 140);
    open(1)->buy(1);
    EXPECT_EQ(held(1, 0), 1);
    EXPECT_EQ(ScoreMall::pointsLeft(200), 80);
    EXPECT_EQ(storedOnDisk(ScoreMall::spentKey), "120");
}

// Stored text that is not wholly a number from zero up reads as 0, so damaged storage takes no
// points away.
TEST_F(ScoreMallTest, AStoredSpendingThatIsNoCountSpendsNothing) {
    for (const char* text : {"abc", "-50", "", "12x"}) {
        engine::UserDefault::getInstance()->setStringForKey(ScoreMall::spentKey, text);
        EXPECT_EQ(ScoreMall::spentPoints(), 0) << text;
        EXPECT_EQ(ScoreMall::pointsLeft(70), 70) << text;
    }
    engine::UserDefault::getInstance()->setStringForKey(ScoreMall::spentKey, "2147483647");
    // -5 - 2147483647 lies below the range of int, so the result is held at INT_MIN.
    EXPECT_EQ(ScoreMall::pointsLeft(-5), INT_MIN);
    PK::score = 100;
    open(1)->buy(0);
    // A total already at INT_MAX stays there when 60 more are spent. Wrapping round would store a
    // negative number, which reads back as nothing spent.
    EXPECT_EQ(storedOnDisk(ScoreMall::spentKey), "2147483647");
}

TEST_F(ScoreMallTest, TheBackButtonClosesTheShop) {
    open(1);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(shop->findDescendantByName("back")));
    step();
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(uiSounds("close"), 1);
}

} // namespace
