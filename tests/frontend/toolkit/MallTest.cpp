/*
 * Checks the Mall page from the outside: tests put rows in SD::storeItems and balances in gVar,
 * open the page, tap cards by name and read the results from gVar, disk, toasts and scene nodes.
 * The store tab sells guns for gold after a confirmation dialog, while the crate tab takes money
 * and puts a SlotMachine on the scene that holds the prize. Both tabs name their cards buy0, buy1
 * and so on, so the open tab decides what a tap buys. The shared state is global, so rows,
 * balances and built guns must be set before the step that reads them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "core/SD.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "frontend/toolkit/DialogLayer.h"
#include "frontend/toolkit/Mall.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/SlotMachine.h"

namespace {

class MallTest : public testsupport::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // Fixes the drand48 sequence, so draws taken from it repeat from run to run and the counts
        // in the draw tests do not vary.
        srand48(5);
        // With the flag at 1 there are nine crates, and they drop built guns; tests that need the
        // other rules set it to 0 themselves.
        gVar::release = 1;
        SD::storeItems.clear();
        pictures_.emplace(std::initializer_list<testsupport::InventoryImages::Picture>{
            {"ui/mall/sell1.png", 180, 50},
            {"ui/mall/boxbg.png", 180, 300},
            {"ui/mall/btn/mall0.png", 80, 50},
            {"ui/mall/btn/mall1.png", 80, 50},
        });
    }
    void TearDown() override {
        // Store rows and the flag are global, so they are put back here to keep one test's values
        // from reaching the next.
        SD::storeItems.clear();
        gVar::release = 1;
        pictures_.reset();
        InventoryFixture::TearDown();
    }

    // The text a toast of key shows.
    static std::string word(const std::string& key) {
        // A key without text falls back to the key itself, so comparisons still tell one toast
        // from another.
        const std::string text = UT::getConfStr("word", key);
        return text.empty() ? key : text;
    }

    // The last constructor argument has to be true here: the price test expects 0 gold for a gun
    // built with false.
    static void addStoreRow(const std::string& name, int level, int star) {
        SD::storeItems.push_back(std::make_unique<GunInfo>(name, level, star, true));
    }

    // Add store rows before calling this, since the cards are built from them. A second call
    // replaces the page held by the fixture.
    Mall* openPage() {
        page = Mall::Create();
        scene->addChild(page.get());
        return page.get();
    }

    // Gives null when no card has that name, which the tests use to prove that a card is absent.
    engine::Node* card(const std::string& name) const {
        return page->list()->getInnerContainer()->getChildByName(name);
    }

    // Looks at direct children of the scene, in child order; a machine nested deeper would not be
    // found.
    std::vector<SlotMachine*> machines() const {
        std::vector<SlotMachine*> out;
        for (engine::Node* child : scene->getChildren())
            if (auto* machine = dynamic_cast<SlotMachine*>(child)) out.push_back(machine);
        return out;
    }

    // Runs a crate's machine up to its prize.
    static const SlotItem& prizeOf(SlotMachine* machine) {
        while (!machine->prize() && machine->tick() < 80) machine->update2(0.02f);
        // The loop also ends at tick 80, so this tells a machine that settled from one that ran
        // out of ticks.
        EXPECT_TRUE(machine->prize().has_value());
        // The reference points into the machine, so callers copy what they need before they remove
        // it.
        return *machine->prize();
    }

    // One insert per slot leaves an empty inventory with no free slot.
    static void fillInventory() {
        for (int slot = 0; slot < gVar::gunSlotCount; ++slot) gVar::InsertGun(0, 1, 1);
    }

    // A level of -1 marks an empty slot; each other level adds one to the count.
    static int gunsHeld() {
        int held = 0;
        for (const int level : gVar::guns_lvl) held += level != -1;
        return held;
    }

    engine::RefPtr<Mall> page;

private:
    // Optional so that the pictures can be made after the base SetUp and dropped before the base
    // TearDown.
    std::optional<testsupport::InventoryImages> pictures_;
};

TEST_F(MallTest, CratesAndTheirPricesFollowTheReleaseFlag) {
    EXPECT_EQ(Mall::crateCount(), 9);
    gVar::release = 0;
    EXPECT_EQ(Mall::crateCount(), 11);
    // Runs with the flag at 0, because crates 9 and 10 exist only then.
    for (int crate = 0; crate < 11; ++crate) EXPECT_EQ(Mall::cratePrice(crate), 300) << crate;
}

TEST_F(MallTest, AStoreRowCostsCeilOfStarTimesPriceTimesThree) {
    struct Case {
        int star, price, gold;
    };
    // For example, star 5 at price 41 gives 5 * 41 * 3 = 615 gold, and a price of 0 gives 0
    // whatever the star.
    for (const Case c : {Case{2, 150, 900}, Case{1, 33, 99}, Case{3, 0, 0}, Case{5, 41, 615}}) {
        GunInfo gun(gunOfType(0), 1, c.star, true);
        // Sets the price by hand, so the expected gold does not depend on the content tables.
        gun.stats->price = c.price;
        EXPECT_EQ(Mall::storePrice(gun), c.gold) << c.star << " " << c.price;
    }
    GunInfo unscaled(gunOfType(0), 1, 2, false);
    EXPECT_EQ(Mall::storePrice(unscaled), 0);
}

TEST_F(MallTest, TheStoreTabShowsEveryRowWithItsStatsAtTheInventorysPitch) {
    addStoreRow(gunOfType(3), 5, 2);
    addStoreRow(gunOfType(6, 1), 9, 4);
    openPage();
    EXPECT_EQ(page->tab(), Mall::storeTab);
    EXPECT_FALSE(page->tabButton(Mall::storeTab)->isEnabled());
    EXPECT_FALSE(page->tabButton(Mall::storeTab)->isBright());
    EXPECT_TRUE(page->tabButton(Mall::crateTab)->isEnabled());
    // Two rows give buy0 and buy1, so index 2 must have no card.
    EXPECT_EQ(card("buy2"), nullptr);
    for (int i = 0; i < 2; ++i) {
        engine::Node* buy = card("buy" + std::to_string(i));
        ASSERT_NE(buy, nullptr);
        EXPECT_FLOAT_EQ(buy->getPositionX(), Mall::cardPitch * static_cast<float>(i));
        const GunInfo& gun = *SD::storeItems[static_cast<std::size_t>(i)];
        EXPECT_EQ(page->statNumber(i, "lvl")->getNum(), gun.level);
        EXPECT_EQ(page->statNumber(i, "amm")->getNum(), gun.stats->clipSize);
        // The rate of fire is shown converted, not raw, so the expected number goes through the
        // same ItemCard function.
        EXPECT_EQ(page->statNumber(i, "rps")->getNum(), ItemCard::shownNumber("rps", gun.stats->rateOfFire));
        // The bars stand 28 apart from the bottom up: amm 47, acc 75, rps 103, pow 131, lvl 159.
        float y = 47;
        for (const char* key : {"amm", "acc", "rps", "pow", "lvl"}) {
            EXPECT_FLOAT_EQ(page->statBar(i, key)->getPositionY(), y) << key;
            y += 28;
        }
    }
    // Asking for a card past the last row gives null.
    EXPECT_EQ(page->statNumber(2, "amm"), nullptr);
}

TEST_F(MallTest, SetStatRoundsTheShownNumberAndFillsTheBarOnlyInModeMinusOne) {
    addStoreRow(gunOfType(1), 3, 2);
    openPage();
    // The bar uses the raw value, 4.5 of 10 = 45 percent, while the number beside it is the
    // converted one, 14.
    page->setStat(0, "rps", 4.5f, -1, 10);
    EXPECT_EQ(page->statNumber(0, "rps")->getNum(), 14);
    EXPECT_FLOAT_EQ(page->statBar(0, "rps")->getPercentage(), 45);
    // 250 of 100 would be 250 percent: the bar stops at 100, but the number still shows 250.
    page->setStat(0, "amm", 250, -1, 100);
    EXPECT_EQ(page->statNumber(0, "amm")->getNum(), 250);
    EXPECT_FLOAT_EQ(page->statBar(0, "amm")->getPercentage(), 100);
    // A mode other than -1 leaves the number alone, so the 7 is ignored and 250 stays.
    page->setStat(0, "amm", 7, 3, 100);
    EXPECT_EQ(page->statNumber(0, "amm")->getNum(), 250);
}

TEST_F(MallTest, TheCrateTabListsOneCardPerCrate) {
    addStoreRow(gunOfType(0), 1, 2);
    openPage();
    tap(page->tabButton(Mall::crateTab));
    EXPECT_TRUE(played("menu"));
    EXPECT_EQ(page->tab(), Mall::crateTab);
    EXPECT_FALSE(page->tabButton(Mall::crateTab)->isEnabled());
    EXPECT_TRUE(page->tabButton(Mall::storeTab)->isEnabled());
    EXPECT_FLOAT_EQ(page->list()->getInnerContainerSize().width, 9 * Mall::cardPitch);
    EXPECT_NE(card("buy8"), nullptr);
    EXPECT_EQ(card("buy9"), nullptr);
    tap(page->tabButton(Mall::storeTab));
    EXPECT_EQ(page->tab(), Mall::storeTab);
    // The store has one row, so a buy1 found here would be a crate card left over from the other
    // tab.
    EXPECT_EQ(card("buy1"), nullptr);
}

TEST_F(MallTest, AStorePurchaseStoresTheGunTakesThePriceAndDropsTheRow) {
    addStoreRow(gunOfType(3), 5, 2);
    addStoreRow(gunOfType(6, 1), 9, 4);
    addStoreRow(gunOfType(7), 2, 3);
    // Saved form and price are taken before the purchase, because index 1 holds a different gun
    // afterwards.
    const GunInfo::SavedForm bought = SD::storeItems[1]->toSaved();
    const int price = Mall::storePrice(*SD::storeItems[1]);
    // Seven more than the price, so the gold left over shows that the price was taken exactly
    // once.
    gVar::gold = price + 7;
    gVar::achieveData.fill(0);
    openPage();
    tap(card("buy1"));
    DialogLayer* ask = onScene<DialogLayer>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getText(), word("mallBuyTip"));
    EXPECT_EQ(ask->getLocalZOrder(), ZOrder::kDialog);
    // Tapping the card merely asks; the gold stays until the dialog is confirmed.
    EXPECT_EQ(gVar::gold, price + 7);
    clearSounds();
    tap(ask->findDescendantByName("confirm"));

    EXPECT_EQ(gVar::gold, 7);
    EXPECT_EQ(gVar::achieveData[gVar::achieveGoldSpent], price);
    EXPECT_EQ(gunsHeld(), 1);
    EXPECT_EQ(gVar::guns_id[0], bought.id);
    EXPECT_EQ(gVar::guns_star[0], bought.rarity);
    EXPECT_EQ(gVar::guns_lvl[0], bought.level);
    ASSERT_EQ(SD::storeItems.size(), 2u);
    // Saved rows close up after the sale: the old third gun moves to index 1 and index 2 becomes
    // -1.
    EXPECT_EQ(gVar::mall_guns[1], SD::storeItems[1]->toSaved().id);
    EXPECT_EQ(gVar::mall_guns[2], -1);
    // Stars 2 and 3 belong to the two rows left, and the eight unused places are written as -1.
    EXPECT_EQ(storedOnDisk("mall_guns_star"), listText({2, 3, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(storedOnDisk("gold"), "7");
    EXPECT_EQ(toasts(), std::vector<std::string>{word("buyWpSuccess")});
    EXPECT_TRUE(played("umessage"));

    // The tab is rebuilt on the next refresh: the later card moves left.
    EXPECT_NE(card("buy2"), nullptr);
    stepSeconds(0.25f);
    EXPECT_EQ(card("buy2"), nullptr);
    EXPECT_FLOAT_EQ(card("buy1")->getPositionX(), Mall::cardPitch);
    EXPECT_EQ(page->statNumber(1, "lvl")->getNum(), 2);
}

TEST_F(MallTest, StorePurchasesAreRefusedBeforeAnythingIsPaidOrRemoved) {
    struct Case {
        const char* what;
        int goldShort;
        bool fullInventory;
        const char* toast;
    };
    // Each case breaks one condition and meets the other, so the toast shows which check refused.
    const Case cases[] = {
        {"short of gold", 1, false, "lackresource"},
        {"no free gun slot", 0, true, "fullwp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share global state, so rows and inventory are reset on each pass.
        SD::storeItems.clear();
        emptyInventory();
        addStoreRow(gunOfType(2), 4, 3);
        const int price = Mall::storePrice(*SD::storeItems[0]);
        gVar::gold = price - c.goldShort;
        if (c.fullInventory) fillInventory();
        const int held = gunsHeld();
        openPage();
        clearSounds();
        tap(card("buy0"));
        EXPECT_EQ(onScene<DialogLayer>(), nullptr);
        EXPECT_EQ(toasts(), std::vector<std::string>{word(c.toast)});
        EXPECT_TRUE(played("warning"));
        EXPECT_EQ(gVar::gold, price - c.goldShort);
        EXPECT_EQ(gunsHeld(), held);
        EXPECT_EQ(SD::storeItems.size(), 1u);
        // Walks a copy of the child list, since removing a node changes the scene's own list.
        // Clearing the scene also drops the toast, so the next pass again sees exactly one.
        for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren())) child->removeFromParent();
    }
}

TEST_F(MallTest, QuittingTheConfirmationOrAFullInventoryAtConfirmBuysNothing) {
    addStoreRow(gunOfType(2), 4, 3);
    const int price = Mall::storePrice(*SD::storeItems[0]);
    gVar::gold = price;
    openPage();
    tap(card("buy0"));
    tap(onScene<DialogLayer>()->findDescendantByName("quit"));
    EXPECT_EQ(gVar::gold, price);
    EXPECT_EQ(SD::storeItems.size(), 1u);

    tap(card("buy0"));
    fillInventory(); // filled while the dialog is up
    // The free slot is checked again on confirming, so a slot lost since the card was tapped still
    // stops the sale before gold is taken.
    tap(onScene<DialogLayer>()->findDescendantByName("confirm"));
    EXPECT_EQ(gVar::gold, price);
    EXPECT_EQ(SD::storeItems.size(), 1u);
    EXPECT_EQ(toasts().back(), word("fullwp"));
}

TEST_F(MallTest, ACrateTakesItsMoneyAndDropsABuiltGunOfItsTypeAtLevelOne) {
    const int type = 3;
    const std::string built = gunOfType(type, 2);
    // The single built gun of this type makes the prize's key certain; only its star is left to
    // chance.
    gVar::insertBp(gunId(built));
    gVar::money = 300;
    openPage();
    tap(page->tabButton(Mall::crateTab));
    tap(card("buy" + std::to_string(type)));
    EXPECT_EQ(gVar::money, 0);
    EXPECT_EQ(gVar::achieveData[gVar::achieveMoneySpent], 300);
    ASSERT_EQ(machines().size(), 1u);
    SlotMachine* machine = machines().front();
    EXPECT_EQ(machine->mode(), SlotMachine::modeMoney);
    EXPECT_EQ(machine->getLocalZOrder(), ZOrder::kDialog);
    // The three reels agree on one key, and that key fixes the star: jxq means 5 and kel means 4.
    const std::string key = machine->reelKeys()[0];
    EXPECT_TRUE(key == "kel" || key == "jxq") << key;
    EXPECT_EQ(machine->reelKeys()[1], key);
    EXPECT_EQ(machine->reelKeys()[2], key);
    const SlotItem& prize = prizeOf(machine);
    EXPECT_EQ(prize.kind, SlotItem::kindGun);
    EXPECT_EQ(prize.key, built);
    EXPECT_EQ(prize.star, key == "jxq" ? 5 : 4);
    EXPECT_EQ(prize.level, 1);
}

TEST_F(MallTest, CrateDrawsStayAmongTheBuiltGunsWithStarFiveTwiceInSeven) {
    const int type = 6;
    const std::set<std::string> built = {gunOfType(type, 0), gunOfType(type, 4)};
    for (const std::string& name : built) gVar::insertBp(gunId(name));
    std::set<std::string> seen;
    int fives = 0;
    constexpr int draws = 700;
    for (int draw = 0; draw < draws; ++draw) {
        // Called directly, so no price is taken and no page is needed; the machine still lands on
        // the scene.
        Mall::generatorGun(type);
        ASSERT_EQ(machines().size(), 1u);
        const SlotItem& prize = prizeOf(machines().front());
        EXPECT_TRUE(built.count(prize.key)) << prize.key;
        seen.insert(prize.key);
        fives += prize.star == 5;
        // Removed on each pass, so that the next one finds exactly one machine.
        machines().front()->removeFromParent();
    }
    EXPECT_EQ(seen, built);
    // 700 draws give 200 expected fives, with 50 allowed either way, about four standard
    // deviations.
    EXPECT_NEAR(fives, draws * 2 / 7, draws / 14);
}

TEST_F(MallTest, WithoutTheReleaseFlagTheFirstDrawStands) {
    // No gun is built in this test, and type 10 lies beyond the nine crates of the set flag, so
    // the draws succeed only with the flag at 0.
    gVar::release = 0;
    std::set<std::string> seen;
    for (int draw = 0; draw < 100; ++draw) {
        Mall::generatorGun(10);
        seen.insert(prizeOf(machines().front()).key);
        machines().front()->removeFromParent();
    }
    // A hundred draws are enough to meet each gun listed for the type at least once.
    EXPECT_EQ(seen.size(), Stats_Guns::typeAr[10].size());
}

TEST_F(MallTest, CratesAreRefusedBeforePaying) {
    struct Case {
        const char* what;
        int money;
        bool fullInventory;
        bool built;
        const char* toast;
    };
    const Case cases[] = {
        {"short of money", 299, false, true, "lackresource"},
        {"no free gun slot", 300, true, true, "fullwp"},
        {"no built gun of the type", 300, false, false, "mallNoGun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyInventory();
        gVar::bpBuilt_num = 0;
        if (c.built) gVar::insertBp(gunId(gunOfType(1, 3)));
        // A gun of type 2 is built in each case, so the last one proves that a gun of another type
        // does not help crate 1. The check of crateCanDrop(2) after the loop relies on it too.
        gVar::insertBp(gunId(gunOfType(2, 0)));
        if (c.fullInventory) fillInventory();
        gVar::money = c.money;
        openPage();
        tap(page->tabButton(Mall::crateTab));
        // Forgets the sound of the tab tap, so what is heard next comes from the crate.
        clearSounds();
        tap(card("buy1"));
        EXPECT_EQ(gVar::money, c.money);
        EXPECT_TRUE(machines().empty());
        EXPECT_EQ(toasts(), std::vector<std::string>{word(c.toast)});
        EXPECT_TRUE(played("warning"));
        for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren())) child->removeFromParent();
    }
    EXPECT_TRUE(Mall::crateCanDrop(2));
    EXPECT_FALSE(Mall::crateCanDrop(-1));
    // Types run from 0 to 10, so 11 is the first one past the end.
    EXPECT_FALSE(Mall::crateCanDrop(11));
}

} // namespace
