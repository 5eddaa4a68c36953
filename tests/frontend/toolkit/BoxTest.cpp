/*
 * Checks the odds tables, the rolls, the prices and the two kinds of pull of the box page. Box
 * keeps its state in statics: initSlot fills the chance tables, Init rolls one outcome from them
 * into results, and a paid pull puts a SlotMachine on the scene that shows those results. The
 * fixture seeds the random generator and fills the tables before each test, so the statistical
 * checks give the same result on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "content/GunInfo.h"
#include "InventoryImages.h"
#include "WordText.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Ref.h"
#include "frontend/toolkit/Box.h"
#include "frontend/toolkit/SlotMachine.h"

namespace {

class BoxTest : public testsupport::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // A fixed seed for the drand48 family makes the rolls repeatable, so the tolerance check
        // cannot fail by chance from one run to the next.
        srand48(7);
        Box::initSlot();
    }

    // Tallies how often each key occurs; the share of a key in its table is its probability.
    static std::map<std::string, int> counts(const std::vector<std::string>& table) {
        std::map<std::string, int> out;
        for (const std::string& key : table) ++out[key];
        return out;
    }

    // Looks at direct children of the scene, which is where a pull places its machine.
    std::vector<SlotMachine*> machines() const {
        std::vector<SlotMachine*> out;
        for (engine::Node* child : scene->getChildren())
            if (auto* machine = dynamic_cast<SlotMachine*>(child)) out.push_back(machine);
        return out;
    }
};

// The keys lie in blocks, so the edges follow from the shares: 35 blanks fill 0 to 34, item starts
// at 35, and the last of the 75 entries is feast.
TEST_F(BoxTest, TheTablesHoldTheirSharesInOrderAndDoNotGrow) {
    ASSERT_EQ(Box::slotChance.size(), 75u);
    ASSERT_EQ(Box::itemChance.size(), 39u);
    EXPECT_EQ(counts(Box::slotChance),
              (std::map<std::string, int>{{"", 35}, {"item", 20}, {"money", 4}, {"poop", 13}, {"feast", 3}}));
    EXPECT_EQ(counts(Box::itemChance), (std::map<std::string, int>{
                                           {"jxq", 3}, {"kel", 5}, {"star", 8}, {"gun", 13}, {"attach", 5}, {"armor", 5}}));
    EXPECT_EQ(Box::slotChance[34], "");
    EXPECT_EQ(Box::slotChance[35], "item");
    EXPECT_EQ(Box::slotChance[74], "feast");
    EXPECT_EQ(Box::itemChance[0], "jxq");
    EXPECT_EQ(Box::itemChance[38], "armor");
    engine::RefPtr<Box> page(Box::Create());
    // The page enters and leaves twice. If entering appended to the static tables, their sizes
    // would grow and the odds would drift.
    for (int visit = 0; visit < 2; ++visit) {
        scene->addChild(page.get());
        page->removeFromParent();
    }
    EXPECT_EQ(Box::slotChance.size(), 75u);
    EXPECT_EQ(Box::itemChance.size(), 39u);
}

TEST_F(BoxTest, RollsFollowTheOddsAndLossesNeverShowThreeEqualSymbols) {
    const std::set<std::string> symbols = {"poop", "money", "armor", "attach", "gun", "star", "kel", "jxq", "feast"};
    std::map<std::string, int> outcomes;
    // Four rolls for each of the 75 * 39 = 2925 equally likely pairs of draws, 11700 in all.
    constexpr int rolls = 75 * 39 * 4;
    for (int roll = 0; roll < rolls; ++roll) {
        Box::Init();
        ASSERT_EQ(Box::results.size(), 4u);
        const std::string& outcome = Box::results[0];
        ++outcomes[outcome];
        // An empty first entry is a loss: the three reels show real symbols but must not all
        // match, or the player would see a win that pays nothing. On a win all four entries equal
        // the outcome.
        if (outcome.empty()) {
            for (int i = 1; i <= 3; ++i) EXPECT_TRUE(symbols.count(Box::results[static_cast<std::size_t>(i)]));
            EXPECT_FALSE(Box::results[1] == Box::results[2] && Box::results[2] == Box::results[3]);
        } else {
            EXPECT_EQ(std::count(Box::results.begin(), Box::results.end(), outcome), 4);
        }
    }
    // Expected share of each outcome in 1/(75 * 39) units, checked within 20 %.
    const std::map<std::string, int> expected = {{"", 35 * 39}, {"poop", 13 * 39}, {"money", 4 * 39},
                                                 {"feast", 3 * 39}, {"gun", 20 * 13},  {"star", 20 * 8},
                                                 {"kel", 20 * 5},   {"attach", 20 * 5}, {"armor", 20 * 5},
                                                 {"jxq", 20 * 3}};
    // Also rules out stray outcomes such as item, which has to be replaced by a draw from the
    // second table.
    EXPECT_EQ(outcomes.size(), expected.size());
    for (const auto& [key, share] : expected) {
        // For gun, 20 * 13 = 260 units give 1040 expected rolls, with 208 allowed either way.
        const int want = share * 4;
        EXPECT_NEAR(outcomes[key], want, want / 5) << "\"" << key << "\"";
    }
}

TEST_F(BoxTest, TheGoldPriceFollowsTheTopHeroLevel) {
    struct Case {
        int top, price;
    };
    for (const Case c : {Case{1, 72}, Case{5, 91}, Case{10, 165}, Case{20, 487}, Case{30, 1040}}) {
        gVar::hero_level.fill(1);
        // One hero other than the first is raised, so the price must come from the highest level
        // of all and not from a fixed hero.
        gVar::hero_level[3] = c.top;
        EXPECT_EQ(Box::getGoldCost(), c.price) << c.top;
    }
}

// Each currency is tried with exactly the price and with one less. The other balance is set to 0,
// so taking from the wrong one would show.
TEST_F(BoxTest, PullsTakeTheirPriceAndOpenOneMachineOrAreRefused) {
    struct Case {
        bool gold;
        int balance;
        bool goesAhead;
    };
    const int price = Box::getGoldCost();
    const Case cases[] = {
        {true, price, true}, {true, price - 1, false}, {false, 30, true}, {false, 29, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gold ? "gold " : "money ") + std::to_string(c.balance));
        // Iterates over a copy because removing a child changes the scene's own list. Clearing it
        // keeps machines and toasts of the previous case out of the counts.
        for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren())) child->removeFromParent();
        gVar::gold = c.gold ? c.balance : 0;
        gVar::money = c.gold ? 0 : c.balance;
        clearSounds();
        if (c.gold) Box::pullGold();
        else Box::pullMoney();
        const int left = c.gold ? gVar::gold : gVar::money;
        if (!c.goesAhead) {
            EXPECT_EQ(left, c.balance);
            EXPECT_EQ(toasts(), std::vector<std::string>{testsupport::wordText("lackresource")});
            EXPECT_TRUE(played("warning"));
            EXPECT_TRUE(machines().empty());
            continue;
        }
        EXPECT_EQ(left, 0);
        EXPECT_TRUE(toasts().empty());
        ASSERT_EQ(machines().size(), 1u);
        SlotMachine* machine = machines().front();
        EXPECT_EQ(machine->mode(), c.gold ? SlotMachine::modeGold : SlotMachine::modeMoney);
        EXPECT_EQ(machine->getLocalZOrder(), ZOrder::kDialog);
        // The machine must show the roll already made, not one of its own.
        EXPECT_EQ(machine->reelKeys()[1], Box::results[1]);
        EXPECT_EQ(machine->reelKeys()[2], Box::results[2]);
    }
}

TEST_F(BoxTest, ThePageButtonsPull) {
    // The pictures give the buttons a size, without which a tap would have no area to hit.
    const testsupport::InventoryImages pictures{{"ui/box/bg.png", 854, 480},
                                                {"ui/box/leftBtn1.png", 120, 60},
                                                {"ui/box/leftBtn2.png", 120, 60},
                                                {"ui/box/rightBtn1.png", 120, 60},
                                                {"ui/box/rightBtn2.png", 120, 60}};
    engine::RefPtr<Box> page(Box::Create());
    scene->addChild(page.get());
    gVar::money = 30;
    gVar::gold = 0;
    tap(page->getChildren().front()->getChildByName("money"));
    EXPECT_EQ(gVar::money, 0);
    EXPECT_EQ(machines().size(), 1u);
    machines().front()->removeFromParent();
    // Gold is 0, so the refusal toast is enough to prove that this button reaches the gold pull.
    tap(page->getChildren().front()->getChildByName("gold"));
    EXPECT_EQ(toasts(), std::vector<std::string>{testsupport::wordText("lackresource")});
}

} // namespace
