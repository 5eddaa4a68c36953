/*
 * Fills the inventory tables in gVar, opens a bag on the test scene and reads back its rows,
 * cards, saved settings, toasts and sounds. The fixture's open() creates the bag, registers two
 * confirm listeners and adds it to the scene; browse() is the same call for the selling mode,
 * while a slot, class key and hero select the equip mode. Guns and perks go into the tables before
 * the bag enters or before the next showRightFlag call, because the tests read the rows straight
 * after those points. Where a tap or a removal takes the bag off the scene and the test inspects
 * it afterwards, a RefPtr keeps it alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "WordText.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Perks.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/ProgressTimer.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "frontend/toolkit/Bag.h"
#include "frontend/toolkit/DialogLayer.h"
#include "frontend/toolkit/GunNode.h"
#include "frontend/toolkit/ItemCard.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/TBagItem.h"

namespace {

// Gun type behind sub-tab 0 of tab 0. The sub-tabs count up from it, so index 7 lists type 3 + 7 =
// 10.
constexpr int kRifle = 3;

// Plain copy of the row values that decide the sort order, so a test can compare a whole list at
// once and see the differing row in order.
struct Listed {
    int slot;
    int rarity;
    int level;
    bool operator==(const Listed&) const = default;
};

// The counters add up over all bags a test opens. They start at zero each time because gtest
// builds a new fixture object for each test.
class BagTest : public testsupport::InventoryFixture {
protected:
    // Ownership of the compared gun moves into the bag. The step lets the bag settle in the scene,
    // and clearing the sounds afterwards leaves a record of what the test itself triggers. The
    // returned pointer is borrowed: it stays good while the scene or a RefPtr holds the bag.
    Bag* open(int slot, const std::string& classKey, int hero, std::unique_ptr<GunInfo> compared = nullptr) {
        Bag* bag = Bag::Create(slot, classKey, hero, std::move(compared));
        EXPECT_NE(bag, nullptr);
        bag->setAnchorPoint({0, 0});
        bag->addConfirmListen([this](Bag* b) {
            ++confirmed;
            confirmedWith = b;
        });
        // A second listener that should never run: confirming calls the first one registered, so
        // laterListener staying at 0 proves the rest are skipped.
        bag->addConfirmListen([this](Bag*) { ++laterListener; });
        scene->addChild(bag, ZOrder::kDialog);
        step();
        clearSounds();
        return bag;
    }
    // An empty class key and hero -1 go with browseSlot, as there is no loadout to fill in this
    // mode.
    Bag* browse() { return open(Bag::browseSlot, "", -1); }

    static std::vector<Listed> listed(const Bag& bag) {
        std::vector<Listed> rows;
        for (const auto& row : bag.rows()) rows.push_back({row->slot, row->rarity, row->level});
        return rows;
    }
    // Slot numbers are inventory indexes, as returned by addGun, so they identify a row even when
    // two guns share type, rarity and level.
    static std::vector<int> listedSlots(const Bag& bag) {
        std::vector<int> slots;
        for (const auto& row : bag.rows()) slots.push_back(row->slot);
        return slots;
    }

    int confirmed = 0;
    int laterListener = 0;
    Bag* confirmedWith = nullptr;
};

// The initialisers give level second and rarity third. Rarity decides first: 4 beats 1 although
// the levels are 1 and 30. With equal rarity the higher level wins, 31 before 30.
TEST_F(BagTest, SortBagOrdersByRarityThenLevelBothDescending) {
    const TBagItem rare{0, 1, 4, 0};
    const TBagItem common{0, 30, 1, 1};
    const TBagItem commonHigher{0, 31, 1, 2};
    EXPECT_TRUE(TBagItem::sortBag(&rare, &common));
    EXPECT_FALSE(TBagItem::sortBag(&common, &rare));
    EXPECT_TRUE(TBagItem::sortBag(&commonHigher, &common));
    // An item must not sort before itself; std::sort requires such a strict order and has
    // undefined behaviour without it.
    EXPECT_FALSE(TBagItem::sortBag(&common, &common));
}

// Three rifles must come out as rarity 4, then the two of rarity 2 with level 9 before level 3.
// They are added in another order, so plain inventory order would not pass.
TEST_F(BagTest, BrowseListsTheUnequippedGunsOfTheSubTabTypeByRarityThenLevel) {
    const int low = addGun(gunOfType(kRifle, 0), 2, 3);
    const int rare = addGun(gunOfType(kRifle, 1), 4, 1);
    const int high = addGun(gunOfType(kRifle, 2), 2, 9);
    const int worn = addGun(gunOfType(kRifle, 0), 5, 2);
    addGun(gunOfType(1), 5, 5);
    // The worn gun has the highest rarity and would head the list if it were not left out. Hero 7
    // wears it, so the filter has to look beyond the first hero.
    gVar::hero_wp[7][gVar::wpSecondary] = worn;

    Bag* bag = browse();
    EXPECT_TRUE(bag->listsGuns());
    EXPECT_EQ(listed(*bag), (std::vector<Listed>{{rare, 4, 1}, {high, 2, 9}, {low, 2, 3}}));
    EXPECT_FALSE(bag->emptyPicture()->isVisible());

    struct Case {
        int kind, index, type;
    };
    // Tab 0 starts at type 3 and tab 1 at type 0, so the same index means different types: index 0
    // gives 3 or 0, and index 2 of tab 1 gives 2.
    for (const Case c : {Case{0, 0, 3}, Case{0, 7, 10}, Case{1, 0, 0}, Case{1, 2, 2}}) {
        emptyInventory();
        const int slot = addGun(gunOfType(c.type), 1, 1);
        // A decoy of another type. If the type filter failed, the list would hold two slots
        // instead of one.
        addGun(gunOfType(c.type == 0 ? 1 : 0), 1, 1);
        bag->showRightFlag(c.kind, c.index);
        EXPECT_EQ(listedSlots(*bag), std::vector<int>{slot}) << c.kind << " " << c.index;
    }
}

// Perks are not sorted by rarity and level as guns are; they stay in stored order. Both lists get
// the same three perks so that a mix-up between them would show.
TEST_F(BagTest, PerkListsKeepInventoryOrderAndHideOnlyWhatIsEquippedFromThatList) {
    for (int k = 0; k < 3; ++k) {
        gVar::InsertPerk(0, k);
        gVar::InsertPerk(1, k);
    }
    // The loadout stores an index into the perk list, not a perk row. Index 1 of list 0 is hidden
    // from that list, while index 1 of list 1 stays visible because it is a separate item.
    gVar::hero_wp[2][gVar::wpAttachment] = 1;

    Bag* bag = browse();
    bag->showRightFlag(2, 0);
    EXPECT_FALSE(bag->listsGuns());
    EXPECT_EQ(listedSlots(*bag), (std::vector<int>{0, 2}));
    bag->showRightFlag(2, 1);
    EXPECT_EQ(listedSlots(*bag), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bag->perkList(), 1);
}

// Slot 0 draws on the class's primary types and slot 1 on its secondary ones. Entries of -1 are
// unused places and must not turn into sub-tabs, so the expected list drops them. Bag::wpNum[0]
// then has to equal the number of types left.
TEST_F(BagTest, EquipModeListsTheClassTypesOfTheSlot) {
    struct Case {
        int slot;
        const char* classKey;
    };
    for (const Case c : {Case{0, "eng"}, Case{1, "eng"}, Case{0, "gun"}, Case{1, "akq"}}) {
        const Stats_Classes* row = Stats_Classes::getItemOb(c.classKey);
        const tag2& types = c.slot == 0 ? row->primaryTypes : row->secondaryTypes;
        std::vector<int> expected;
        for (const int type : types.values)
            if (type != -1) expected.push_back(type);
        Bag* bag = open(c.slot, c.classKey, 0);
        EXPECT_EQ(bag->classTypes(), expected) << c.classKey << " " << c.slot;
        EXPECT_EQ(Bag::wpNum[0], static_cast<int>(expected.size()));
        bag->removeFromParent();
    }
    // The two perk slots ignore the class's gun types: each has one fixed type, 11 or 12, and
    // reads perk list 0 or 1.
    Bag* attachment = open(gVar::wpAttachment, "eng", 0);
    EXPECT_EQ(attachment->classTypes(), std::vector<int>{11});
    EXPECT_FALSE(attachment->listsGuns());
    EXPECT_EQ(attachment->perkList(), 0);
    Bag* equipment = open(gVar::wpEquipment, "eng", 0);
    EXPECT_EQ(equipment->classTypes(), std::vector<int>{12});
    EXPECT_EQ(equipment->perkList(), 1);
}

// The sub-tab index counts positions in the class's own type list here, so index 1 means its
// second type, whatever number that type has.
TEST_F(BagTest, EquipModeShowsOnlyTheSubTabTypeAndNeverAnEquippedGun) {
    const int first = Stats_Classes::getItemOb("eng")->primaryTypes[0];
    const int second = Stats_Classes::getItemOb("eng")->primaryTypes[1];
    const int mine = addGun(gunOfType(first), 1, 1);
    const int other = addGun(gunOfType(second), 1, 1);
    const int worn = addGun(gunOfType(first), 1, 1);
    // Worn by hero 5 while the bag opens for hero 0. A gun in use by another hero is hidden too,
    // which keeps one gun from being equipped twice.
    gVar::hero_wp[5][gVar::wpPrimary] = worn;

    Bag* bag = open(gVar::wpPrimary, "eng", 0);
    EXPECT_EQ(listedSlots(*bag), std::vector<int>{mine});
    bag->showRightFlag(0, 1);
    EXPECT_EQ(listedSlots(*bag), std::vector<int>{other});
    // A list without rows has to show the empty picture, the counterpart of the browse test where
    // rows keep it hidden.
    bag->showRightFlag(1, 5);
    EXPECT_TRUE(bag->rows().empty());
    EXPECT_TRUE(bag->emptyPicture()->isVisible());
}

// The list and the marked button are separate state and differ in this case: the rows are those of
// index 1, type 4, while button 0 is the one disabled. Code that derives either from the other
// would break this test.
TEST_F(BagTest, WithSixStagesOpenATabShowsItsSecondListWhileTheFirstSubButtonIsMarked) {
    for (int stage = 0; stage < 6; ++stage) gVar::stages[static_cast<std::size_t>(stage)] = 0;
    const int second = addGun(gunOfType(kRifle + 1), 1, 1);
    addGun(gunOfType(kRifle), 1, 1);

    Bag* bag = browse();
    EXPECT_EQ(listedSlots(*bag), std::vector<int>{second});
    EXPECT_FALSE(bag->subButton(0, 0)->isEnabled());
    EXPECT_TRUE(bag->subButton(0, 1)->isEnabled());
}

// wpNum is static, so it outlives the bag that wrote it. The equip bag leaves the class's type
// count there, and a browse bag must set it back to 8 on entering or it would work with too few
// sub-tabs.
TEST_F(BagTest, WpNumIsEightAgainWhenABrowseBagEntersAfterAnEquipBag) {
    Bag* equip = open(gVar::wpPrimary, "eng", 0);
    EXPECT_EQ(Bag::wpNum[0], static_cast<int>(equip->classTypes().size()));
    equip->removeFromParent();
    browse();
    EXPECT_EQ(Bag::wpNum[0], 8);
}

// Kind is 1 for a higher value, 2 for a lower one and 3 for equal. Percent is the lead as a share
// of max and is 0 when there is no lead: 60 against 40 of 100 gives 20. A value past max counts as
// max, so 150 against 40 gives 100 - 40 = 60. With max 0 the percent is 0, yet kind still tells 3
// from 1.
TEST_F(BagTest, CompareRowsAgainstTheGunInTheSlot) {
    struct Case {
        float value, compare, max;
        int percent, kind;
    };
    const Case cases[] = {
        {60, 40, 100, 20, 1},  {150, 40, 100, 60, 1}, {40, 60, 100, 0, 2},
        {40, 40, 100, 0, 3},   {5, 7, 10, 0, 2},      {3, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const ItemCard::Comparison got = ItemCard::compare(c.value, c.compare, c.max);
        EXPECT_EQ(got.percent, c.percent) << c.value << " vs " << c.compare;
        EXPECT_EQ(got.kind, c.kind) << c.value << " vs " << c.compare;
    }
    // Bars stop at 100, drop fractions instead of rounding (33.9 becomes 33) and read 0 when max
    // is 0.
    EXPECT_EQ(ItemCard::barPercent(150, 100), 100);
    EXPECT_EQ(ItemCard::barPercent(33.9f, 100), 33);
    EXPECT_EQ(ItemCard::barPercent(5, 0), 0);
    // The shown number depends on the stat key: the same 2.5 appears as 8 under rps, but is
    // rounded up to 3 under acc.
    EXPECT_EQ(ItemCard::shownNumber("rps", 2.5f), 8);
    EXPECT_EQ(ItemCard::shownNumber("acc", 2.5f), 3);
}

TEST_F(BagTest, CardsShowArrowsAndCompareBarsAgainstTheComparedGun) {
    const std::string name = gunOfType(kRifle);
    addGun(name, 2, 5);
    // GunInfo takes the level before the rarity, so this is level 3, rarity 2. addGun above takes
    // them the other way round: rarity 2, level 5. Swapping them would change the expected bar.
    Bag* bag = open(gVar::wpPrimary, "eng", 0, std::make_unique<GunInfo>(name, 3, 2, true));
    ASSERT_EQ(bag->rows().size(), 1u);
    // Held by reference because setStat below rewrites the same card in place; the level and ammo
    // references then show the new state without another lookup.
    const ItemCard& card = bag->card(0);

    const ItemCard::StatRow& level = card.stats[ItemCard::Level];
    EXPECT_EQ(level.number->getNum(), 5);
    EXPECT_EQ(level.arrow->getSpriteFrame(), arrowFrame(1));
    EXPECT_TRUE(level.compareBar->isVisible());
    EXPECT_FLOAT_EQ(level.compareBar->getPercentage(), 6); // trunc(100 x (5 - 3) / 30)

    const ItemCard::StatRow& ammo = card.stats[ItemCard::Ammo];
    EXPECT_TRUE(ammo.arrow->isVisible());
    // Arguments after the key are value, compared value and max. Equal values get arrow 3 and hide
    // the compare bar, while a lower value gets arrow 2 and keeps the bar visible at 0.
    bag->setStat(0, "amm", 40, 40, 100);
    EXPECT_EQ(ammo.arrow->getSpriteFrame(), arrowFrame(3));
    EXPECT_FALSE(ammo.compareBar->isVisible());

    bag->setStat(0, "amm", 10, 20, 100);
    EXPECT_EQ(ammo.arrow->getSpriteFrame(), arrowFrame(2));
    EXPECT_TRUE(ammo.compareBar->isVisible());
    EXPECT_FLOAT_EQ(ammo.compareBar->getPercentage(), 0);
}

TEST_F(BagTest, AGunCardShowsTheGunAtItsRarity) {
    addGun("M202", 3, 2);
    Bag* bag = browse();
    // Type 8 sits at sub-tab 8 - 3 = 5, as tab 0 starts at type 3.
    bag->showRightFlag(0, 8 - kRifle);
    ASSERT_EQ(bag->rows().size(), 1u);
    GunNode* gun = nullptr;
    // The picture can hold children of other kinds, so the gun is picked out by its type rather
    // than by a position in the child list.
    for (engine::Node* child : bag->card(0).picture->getChildren())
        if (auto* found = dynamic_cast<GunNode*>(child)) gun = found;
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->getName(), "M202");
    EXPECT_EQ(gun->getStar(), 3);
    EXPECT_FLOAT_EQ(gun->getPosition().x, 85);
    EXPECT_FLOAT_EQ(gun->getPosition().y, 250);
}

// Without a compared gun the arrows and compare bars are not built at all, so code that touches
// them has to check for null first.
TEST_F(BagTest, WithoutAComparedGunCardsHaveNoCompareRows) {
    addGun(gunOfType(kRifle), 1, 4);
    Bag* bag = browse();
    const ItemCard& card = bag->card(0);
    for (const ItemCard::StatRow& row : card.stats) {
        EXPECT_EQ(row.compareBar, nullptr);
        EXPECT_EQ(row.arrow, nullptr);
    }
    EXPECT_EQ(card.stats[ItemCard::Level].number->getNum(), 4);
    // Level 4 on a scale of 30 is 13.3 percent, cut to 13.
    EXPECT_FLOAT_EQ(card.stats[ItemCard::Level].bar->getPercentage(), 13);
}

// Gun and hero are both level 7, the boundary case: an equal level is enough. The RefPtr is needed
// because the tap takes the bag off the scene, and its parent and rows are read after that.
TEST_F(BagTest, EquippingAGunAtTheHerosLevelSavesCallsTheFirstListenerAndCloses) {
    gVar::hero_level[0] = 7;
    const int slot = addGun(gunOfType(Stats_Classes::getItemOb("eng")->primaryTypes[0]), 1, 7);
    engine::RefPtr<Bag> bag(open(gVar::wpPrimary, "eng", 0));

    tap(bag->rowButton(0));
    EXPECT_EQ(gVar::hero_wp[0][gVar::wpPrimary], slot);
    // The whole loadout of the hero is written as one list, with -1 for the three slots still
    // empty.
    EXPECT_EQ(storedOnDisk("hero_wp0"), listText({slot, -1, -1, -1}));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(laterListener, 0);
    EXPECT_EQ(confirmedWith, bag.get());
    EXPECT_EQ(bag->getParent(), nullptr);
    EXPECT_TRUE(bag->rows().empty());
    EXPECT_TRUE(played("click"));
}

// One level too high, 8 against 7. The refusal must come before anything is stored: the slot stays
// -1, no listener runs, and the click sound is followed by the warning.
TEST_F(BagTest, AGunAboveTheHerosLevelIsRefusedAndTheBagStays) {
    gVar::hero_level[0] = 7;
    addGun(gunOfType(Stats_Classes::getItemOb("eng")->primaryTypes[0]), 1, 8);
    Bag* bag = open(gVar::wpPrimary, "eng", 0);
    bag->clickItem(0, false);
    EXPECT_EQ(gVar::hero_wp[0][gVar::wpPrimary], -1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(bag->getParent(), scene);
    EXPECT_EQ(toasts(), std::vector<std::string>{testsupport::wordText("bagequipfullhero")});
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sound/UI/click.mp3", "sound/UI/warning.mp3"}));
}

// The hero is at level 1, and the stored value is 0 because the perk, row 2 of its table, is the
// first entry in list 1.
TEST_F(BagTest, EquippingAPerkTakesNoLevelCheck) {
    gVar::InsertPerk(1, 2);
    gVar::hero_level[3] = 1;
    Bag* bag = open(gVar::wpEquipment, "med", 3);
    tap(bag->rowButton(0));
    EXPECT_EQ(gVar::hero_wp[3][gVar::wpEquipment], 0);
    EXPECT_EQ(confirmed, 1);
}

// The second argument of clickItem marks a tap that comes from the tutorial. With no rows, index 0
// names nothing and even such a tap must do nothing.
TEST_F(BagTest, TheTutorialTapGoesThroughItsOwnOverlayAndAnEmptyListIgnoresIt) {
    gVar::hero_level[0] = 1;
    Bag* empty = open(gVar::wpPrimary, "eng", 0);
    empty->clickItem(0, true);
    EXPECT_EQ(confirmed, 0);
    empty->removeFromParent();

    addGun(gunOfType(Stats_Classes::getItemOb("eng")->primaryTypes[0]), 1, 1);
    Bag* bag = open(gVar::wpPrimary, "eng", 0);
    // While a guide is showing, ordinary clicks are dropped and just the tutorial's own tap gets
    // through. Both calls use the same row, so the flag is the sole difference.
    GuideLayer::is_showing = true;
    bag->clickItem(0, false);
    EXPECT_EQ(confirmed, 0);
    bag->clickItem(0, true);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(gVar::hero_wp[0][gVar::wpPrimary], 0);
}

// Closing this way has its own sound and skips the click sound; the exact list would catch both
// being played.
TEST_F(BagTest, TheReturnButtonClosesWithoutCallingAListener) {
    engine::RefPtr<Bag> bag(open(gVar::wpSecondary, "eng", 0));
    tap(bag->getChildByName("return"));
    EXPECT_EQ(bag->getParent(), nullptr);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/close.mp3"});
}

TEST_F(BagTest, SellingAGunAsksFirstThenPaysTheShownPriceAndDarkensTheCard) {
    const int slot = addGun(gunOfType(kRifle), 3, 6);
    gVar::gold = 100;
    Bag* bag = browse();
    // Read before the sale so that the payment is checked against the price the player saw, and
    // not just against the cost formula.
    const int shown = bag->card(0).price->getNum();
    EXPECT_EQ(shown, gVar::getGunCost(gunOfType(kRifle), 3, 6));

    tap(bag->rowButton(0));
    DialogLayer* ask = onScene<DialogLayer>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getText(), testsupport::wordText("ifsellGun"));
    EXPECT_EQ(ask->getLocalZOrder(), ZOrder::kTopDialog);
    // The first tap does no more than ask; gold must be untouched until the dialog is confirmed.
    EXPECT_EQ(gVar::gold, 100);
    clearSounds();

    tap(ask->findDescendantByName("confirm"));
    EXPECT_EQ(gVar::gold, 100 + shown);
    EXPECT_EQ(gVar::guns_id[static_cast<std::size_t>(slot)], -1);
    EXPECT_EQ(storedOnDisk("gold"), std::to_string(100 + shown));
    EXPECT_EQ(toasts(), std::vector<std::string>{testsupport::wordText("sellsuccess")});
    EXPECT_TRUE(played("sell"));
    EXPECT_FALSE(bag->card(0).picture->isVisible());
    EXPECT_FALSE(bag->rowButton(0)->isVisible());
    EXPECT_TRUE(bag->card(0).soldOverlay->isVisible());
    // A sold row stays in the list with its card darkened, so the indexes of the rows after it do
    // not shift under their buttons.
    EXPECT_EQ(bag->rows().size(), 1u);

    // A sold row must not sell twice. Another click opens no dialog, and calling the sale callback
    // directly pays nothing more.
    bag->clickItem(0, false);
    EXPECT_EQ(onScene<DialogLayer>(), nullptr);
    bag->confirmSellCallback(nullptr);
    EXPECT_EQ(gVar::gold, 100 + shown);
}

// The gold and the gun's slot are both checked, since a sale changes the two together.
TEST_F(BagTest, DecliningTheSaleChangesNothing) {
    const int slot = addGun(gunOfType(kRifle), 1, 1);
    gVar::gold = 50;
    Bag* bag = browse();
    bag->clickItem(0, false);
    tap(onScene<DialogLayer>()->findDescendantByName("quit"));
    EXPECT_EQ(gVar::gold, 50);
    EXPECT_NE(gVar::guns_id[static_cast<std::size_t>(slot)], -1);
    EXPECT_TRUE(bag->rowButton(0)->isVisible());
}

// Two perks are sold through two different controls, and both paths must lead to the same question
// and payment.
TEST_F(BagTest, APerkSellsFromItsRowButtonOrItsGoldButton) {
    gVar::InsertPerk(0, 1);
    gVar::InsertPerk(0, 2);
    gVar::gold = 0;
    Bag* bag = browse();
    bag->showRightFlag(2, 0);
    const int first = bag->card(0).price->getNum();
    const int second = bag->card(1).price->getNum();
    EXPECT_EQ(first, gVar::getItemCost(Stats_Perks::getPerkItem(0, 1)->key));

    tap(bag->rowButton(0));
    EXPECT_EQ(onScene<DialogLayer>()->getText(), testsupport::wordText("ifsellItem"));
    tap(onScene<DialogLayer>()->findDescendantByName("confirm"));
    EXPECT_EQ(gVar::gold, first);
    // Selling writes -1 into the entry instead of closing the gap, which is why the second perk is
    // still found at index 1 below.
    EXPECT_EQ(gVar::perks[0][0], -1);

    stepSeconds(2);
    tap(bag->card(1).gold);
    tap(onScene<DialogLayer>()->findDescendantByName("confirm"));
    EXPECT_EQ(gVar::gold, first + second);
    EXPECT_EQ(gVar::perks[0][1], -1);
}

// Level and star are set to ordinary values so that the index alone is out of range. Such entries
// have to be skipped in all sixteen gun sub-tabs and in the perk list, with no table read past its
// end.
TEST_F(BagTest, StoredIndexesThatNameNoRowListNothing) {
    gVar::guns_id[0] = 9999;
    gVar::guns_lvl[0] = 1;
    gVar::guns_star[0] = 1;
    gVar::perks[0][0] = 9999;
    Bag* bag = browse();
    for (int kind = 0; kind < 2; ++kind)
        for (int index = 0; index < 8; ++index) {
            bag->showRightFlag(kind, index);
            EXPECT_TRUE(bag->rows().empty());
        }
    bag->showRightFlag(2, 0);
    EXPECT_TRUE(bag->rows().empty());
}

// The picture pointer is null for rarity 0, so the selling path must not depend on it. The row
// itself still exists and opens the dialog.
TEST_F(BagTest, ARarityZeroGunHasNoCardPictureButCanStillBeSold) {
    addGun(gunOfType(kRifle), 0, 1);
    Bag* bag = browse();
    ASSERT_EQ(bag->rows().size(), 1u);
    EXPECT_EQ(bag->card(0).picture, nullptr);
    bag->clickItem(0, false);
    EXPECT_NE(onScene<DialogLayer>(), nullptr);
}

// Leaving the scene drops the rows and the compared gun. Entering again rebuilds the rows from the
// inventory, but the compared gun was handed over once and is gone, so the new cards have no
// arrows. The RefPtr carries the bag across the gap.
TEST_F(BagTest, RowsAndTheComparedGunGoWhenTheBagLeavesAndTheListComesBackOnReentry) {
    addGun(gunOfType(Stats_Classes::getItemOb("eng")->primaryTypes[0]), 1, 1);
    engine::RefPtr<Bag> bag(open(gVar::wpPrimary, "eng", 0, std::make_unique<GunInfo>(gunOfType(kRifle), 1, 1, true)));
    ASSERT_NE(bag->comparedGun(), nullptr);
    EXPECT_EQ(bag->rows().size(), 1u);

    bag->removeFromParent();
    EXPECT_TRUE(bag->rows().empty());
    EXPECT_EQ(bag->comparedGun(), nullptr);

    scene->addChild(bag.get(), ZOrder::kDialog);
    EXPECT_EQ(bag->rows().size(), 1u);
    EXPECT_EQ(bag->card(0).stats[ItemCard::Level].arrow, nullptr);
}

// The first tap comes while the panels still slide from the opening.
TEST_F(BagTest, OpeningATabSlidesThePanelsAndHidesTheOtherSubLists) {
    Bag* bag = browse();
    const float top = director->getWinSize().height;
    bag->clickWp(1);
    stepSeconds(0.3f);
    // Positions are offsets from the top of the window: the opened tab rests at wpPosition1, a
    // closed one at wpPosition. Waiting 0.3 seconds lets the slide finish before they are read.
    EXPECT_FLOAT_EQ(bag->tabPanel(1)->getPosition().y, top + Bag::wpPosition1[1]);
    EXPECT_FLOAT_EQ(bag->tabPanel(2)->getPosition().y, top + Bag::wpPosition[2]);
    EXPECT_FLOAT_EQ(bag->tabPanel(2)->getPosition().x, 10);
    EXPECT_FALSE(bag->subList(0)->isVisible());
    EXPECT_TRUE(bag->subList(1)->isVisible());
    EXPECT_FALSE(bag->subList(2)->isVisible());
    // The header button of the open tab is disabled, and opening another tab must enable it again,
    // as checked at the end.
    EXPECT_FALSE(static_cast<engine::ui::Button*>(bag->tabPanel(1)->getChildByName("1"))->isEnabled());

    bag->clickWp(0);
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bag->tabPanel(0)->getPosition().y, top + Bag::wpPosition1[0]);
    EXPECT_FLOAT_EQ(bag->tabPanel(1)->getPosition().y, top + Bag::wpPosition[1]);
    EXPECT_TRUE(bag->subList(0)->isVisible());
    EXPECT_FALSE(bag->subList(1)->isVisible());
    EXPECT_TRUE(static_cast<engine::ui::Button*>(bag->tabPanel(1)->getChildByName("1"))->isEnabled());
}

// Both files hold both perks, and each text starts with its file's name, so the returned string
// shows which dictionary was read. The list number makes that choice, not the perk: the equipment
// perk asked for under list 0 gets the perksName text.
TEST_F(BagTest, PerkNamesComeFromTheEquipmentTextsOnlyForEquipment) {
    const std::filesystem::path dir = std::filesystem::path(settingsPath).parent_path() / "texts";
    std::filesystem::create_directories(dir / "conf");
    const Stats_Perks& attachment = *Stats_Perks::getPerkItem(0, 0);
    const Stats_Perks& equipment = *Stats_Perks::getPerkItem(1, 0);
    ASSERT_FALSE(equipment.equipmentName.empty());
    for (const char* file : {"perksName", "perksArmor"}) {
        // Declared inside the loop, so the stream is closed and its text written out before the
        // lookups below read the file.
        std::ofstream out(dir / "conf" / (std::string(file) + ".xml"));
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
        for (const Stats_Perks* perk : {&attachment, &equipment})
            out << "<key>" << perk->key << "</key><string>" << file << " " << perk->key << "</string>";
        out << "</dict></plist>\n";
    }
    engine::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    EXPECT_EQ(ItemCard::perkName(0, attachment), "perksName " + attachment.key);
    EXPECT_EQ(ItemCard::perkName(1, equipment), "perksArmor " + equipment.key);
    EXPECT_EQ(ItemCard::perkName(0, equipment), "perksName " + equipment.key);
}

// Each call breaks one argument and keeps the others valid: a slot past the four of a loadout, a
// hero past the end, and a negative slot with otherwise correct browse arguments. Callers have to
// expect null.
TEST_F(BagTest, OutOfRangeOpenersGetNoBag) {
    EXPECT_EQ(Bag::Create(4, "eng", 0, nullptr), nullptr);
    EXPECT_EQ(Bag::Create(0, "eng", 12, nullptr), nullptr);
    EXPECT_EQ(Bag::Create(-2, "", -1, nullptr), nullptr);
}

} // namespace
