/*
 * Opens the weapon dialog for a hero's gun or perk slot and checks upgrading, replacing and
 * closing against the global inventory in gVar. A test first arranges guns, levels and gold, then
 * calls open(), which registers two listeners and clears the opening sounds, and finally taps a
 * button or calls the dialog directly. Expected prices and card numbers are computed from the same
 * stats tables rather than written out. Replacing hands control to a Bag on the scene, and picking
 * a gun there closes the dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/Bag.h"
#include "frontend/toolkit/DialogWeapon.h"
#include "frontend/toolkit/ItemCard.h"
#include "frontend/toolkit/NumNode.h"
#include "ToolkitImages.h"
#include "WordText.h"

namespace {

class DialogWeaponTest : public testsupport::InventoryFixture {
protected:
    // Hero 0 at heroLevel holding a gun of the class's first primary type.
    int equipGun(int star, int level, int heroLevel) {
        gVar::hero_level[0] = heroLevel;
        // The type comes from the hero's own class, so the gun is one this hero may carry as a
        // primary.
        const int slot = addGun(gunOfType(Stats_Classes::getItemOb(gVar::def_hero_cls[0])->primaryTypes[0]), star, level);
        gVar::equpHeroWp(0, gVar::wpPrimary, slot);
        return slot;
    }

    DialogWeapon* open(int kind, int hero, int slot) {
        DialogWeapon* dialog = DialogWeapon::Create(kind, hero, slot);
        EXPECT_NE(dialog, nullptr);
        dialog->setAnchorPoint({0, 0});
        // Two listeners are registered to tell which one runs: the closing tests expect the first
        // to count 1 and the second to stay at 0.
        dialog->addConfirmListen([this](DialogWeapon*) { ++confirmed; });
        dialog->addConfirmListen([this](DialogWeapon*) { ++laterListener; });
        scene->addChild(dialog, ZOrder::kDialog);
        step();
        // Drops whatever opening played, so later sound checks hear only the action under test.
        clearSounds();
        return dialog;
    }

    // Prices the gun at the level and star it has in the inventory now. Call it before upgrading,
    // since the level, and with it the price, changes afterwards.
    static int upgradeCost(int slot) {
        const auto s = static_cast<std::size_t>(slot);
        const GunInfo gun(Stats_Guns::getItemAt(gVar::guns_id[s])->name, gVar::guns_lvl[s], gVar::guns_star[s], true);
        return Stats_Guns::getUpgradeCost(gun);
    }

    int confirmed = 0;
    int laterListener = 0;
};

TEST_F(DialogWeaponTest, UpgradeRefusalsComeInTheirFixedOrder) {
    struct Case {
        int gunLevel, heroLevel;
        bool enoughGold;
        const char* toast;
    };
    // Rows overlap on purpose to fix the precedence. The first gun is at maximum level, level with
    // its hero and too expensive, yet only the gold toast may show. The third has the gold, and
    // maximum level wins over the hero limit. The last two show that a gun equal to its hero (9
    // and 9) is refused just like one above it (10 and 9).
    const Case cases[] = {
        {Stats_Misc::maxLvl, Stats_Misc::maxLvl, false, "upgradelack"},
        {5, 9, false, "upgradelack"},
        {Stats_Misc::maxLvl, Stats_Misc::maxLvl, true, "upgadefull"},
        {9, 9, true, "upgadeherofull"},
        {10, 9, true, "upgadeherofull"},
    };
    for (const Case& c : cases) {
        // Starts over for each row, so a gun from the row before cannot be the one that is shown.
        emptyInventory();
        const int slot = equipGun(2, c.gunLevel, c.heroLevel);
        const int price = upgradeCost(slot);
        // One coin short is the tightest failing amount, while five over rules out gold as the
        // reason for refusal.
        gVar::gold = c.enoughGold ? price + 5 : price - 1;
        const int gold = gVar::gold;
        engine::RefPtr<DialogWeapon> dialog(open(DialogWeapon::gunMode, 0, 0));
        dialog->strlenGun();
        EXPECT_EQ(toasts(), std::vector<std::string>{testsupport::wordText(c.toast)})
            << c.gunLevel << " " << c.heroLevel;
        EXPECT_TRUE(played("warning"));
        // A refusal must leave both the purse and the gun's level untouched.
        EXPECT_EQ(gVar::gold, gold);
        EXPECT_EQ(gVar::guns_lvl[static_cast<std::size_t>(slot)], c.gunLevel);
        // Walks a copy of the child list, because removing a child changes the scene's own list
        // during the loop.
        for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren())) child->removeFromParent();
        step();
    }
}

TEST_F(DialogWeaponTest, AnUpgradePaysExactlyTheShownPriceAndRedrawsInPlace) {
    const int slot = equipGun(3, 8, 9);
    const int price = upgradeCost(slot);
    // Holding exactly the price proves that an equal amount is enough and that nothing more is
    // taken: the balance ends at 0.
    gVar::gold = price;
    DialogWeapon* dialog = open(DialogWeapon::gunMode, 0, 0);
    ASSERT_NE(dialog->priceNumber(), nullptr);
    EXPECT_EQ(dialog->priceNumber()->getNum(), price);

    tap(dialog->findDescendantByName("upgrade"));
    EXPECT_EQ(gVar::gold, 0);
    EXPECT_EQ(gVar::guns_lvl[static_cast<std::size_t>(slot)], 9);
    EXPECT_EQ(storedOnDisk("gold"), "0");
    // The next check reads only the start of the saved level list, so it is valid only if the gun
    // sits in slot 0.
    ASSERT_EQ(slot, 0);
    // rfind with position 0 succeeds only for a prefix, so this asks whether the stored list
    // begins with level 9.
    EXPECT_EQ(storedOnDisk("guns_lvl").rfind("9|", 0), 0u);
    EXPECT_EQ(toasts(), std::vector<std::string>{testsupport::wordText("upgadesuccess")});
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sound/UI/click.mp3", "sound/UI/upgradeitem.mp3",
                                                         "sound/UI/umessage.mp3"}));

    // A separately built gun at level 9 and star 3 supplies the expected values, so a card still
    // showing level 8 would fail.
    const GunInfo upgraded(Stats_Guns::getItemAt(gVar::guns_id[static_cast<std::size_t>(slot)])->name, 9, 3, true);
    const ItemCard& card = dialog->card();
    EXPECT_EQ(card.stats[ItemCard::Level].number->getNum(), 9);
    EXPECT_EQ(card.stats[ItemCard::Power].number->getNum(),
              ItemCard::shownNumber("pow", ItemCard::statValue(upgraded, ItemCard::Power)));
    EXPECT_EQ(card.powerNumber->getNum(), ItemCard::power(upgraded));
    EXPECT_EQ(card.price->getNum(), gVar::getGunCost(upgraded.name, 3, 9));
    // The button must already offer the price of the next step, from level 9, not the one just
    // paid.
    EXPECT_EQ(dialog->priceNumber()->getNum(), Stats_Guns::getUpgradeCost(upgraded));

    // Now at the hero's level.
    gVar::gold = 1000000;
    stepSeconds(2);
    // With a million gold the price cannot be the obstacle, so the level 9 gun meeting its level 9
    // hero is what stops this request.
    dialog->strlenGun();
    EXPECT_EQ(gVar::guns_lvl[static_cast<std::size_t>(slot)], 9);
    EXPECT_EQ(toasts().back(), testsupport::wordText("upgadeherofull"));
}

TEST_F(DialogWeaponTest, ReplacingOpensTheInventoryWithTheShownGunToCompare) {
    const int slot = equipGun(2, 4, 9);
    // The spare has the same type, so it qualifies for the same slot. Its level 2 also sets it
    // apart from the equipped level 4 gun.
    const int spare = addGun(gunOfType(Stats_Classes::getItemOb(gVar::def_hero_cls[0])->primaryTypes[0]), 1, 2);
    engine::RefPtr<DialogWeapon> dialog(open(DialogWeapon::gunMode, 0, 0));

    dialog->replaceGun();
    Bag* bag = onScene<Bag>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getLocalZOrder(), ZOrder::kDialog);
    ASSERT_NE(bag->comparedGun(), nullptr);
    EXPECT_EQ(bag->comparedGun()->level, 4);
    EXPECT_EQ(bag->comparedGun()->name, Stats_Guns::getItemAt(gVar::guns_id[static_cast<std::size_t>(slot)])->name);
    EXPECT_TRUE(played("menu"));

    // Entry 0 is expected to be the spare although the equipped gun was added first, so a list
    // position is not an inventory slot.
    bag->clickItem(0, false);
    EXPECT_EQ(gVar::hero_wp[0][gVar::wpPrimary], spare);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(laterListener, 0);
    // Picking a gun closes the dialog as well; the reference taken above keeps it readable here.
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// Backing out differs from picking: the bag goes, the dialog stays on the scene, and no listener
// is told.
TEST_F(DialogWeaponTest, LeavingTheInventoryByItsReturnButtonKeepsTheDialog) {
    equipGun(2, 4, 9);
    engine::RefPtr<DialogWeapon> dialog(open(DialogWeapon::gunMode, 0, 0));
    dialog->replaceGun();
    Bag* bag = onScene<Bag>();
    ASSERT_NE(bag, nullptr);
    step();
    tap(bag->getChildByName("return"));
    EXPECT_EQ(onScene<Bag>(), nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(confirmed, 0);
}

TEST_F(DialogWeaponTest, ClosingCallsTheOpenersListenerOnce) {
    equipGun(2, 4, 9);
    engine::RefPtr<DialogWeapon> dialog(open(DialogWeapon::gunMode, 0, 0));
    tap(dialog->findDescendantByName("close"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(laterListener, 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/close.mp3"});
}

TEST_F(DialogWeaponTest, CardPicturesFollowRarityAndAPerkAlwaysUsesTheSecond) {
    equipGun(1, 1, 1);
    DialogWeapon* gun = open(DialogWeapon::gunMode, 0, 0);
    ASSERT_NE(gun->card().picture, nullptr);
    // A star 1 gun uses star0.png, so the picture number here is one below the star.
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*gun->card().picture, "ui/bag/star0.png"));

    const int perkSlot = gVar::InsertPerk(0, 1);
    gVar::equpHeroWp(0, gVar::wpAttachment, perkSlot);
    DialogWeapon* perk = open(DialogWeapon::perkMode, 0, 0);
    ASSERT_NE(perk->card().picture, nullptr);
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*perk->card().picture, "ui/bag/star1.png"));
    // Perks have no upgrade, so the button is absent rather than disabled.
    EXPECT_EQ(perk->findDescendantByName("upgrade"), nullptr);

    tap(perk->findDescendantByName("replace"));
    Bag* bag = onScene<Bag>();
    ASSERT_NE(bag, nullptr);
    // The bag opens on perk list 0, matching the attachment slot the dialog was opened for, and
    // has no gun to compare with.
    EXPECT_FALSE(bag->listsGuns());
    EXPECT_EQ(bag->perkList(), 0);
    EXPECT_EQ(bag->comparedGun(), nullptr);
}

TEST_F(DialogWeaponTest, AnEmptySlotShowsOnlyTheCloseButtonAndUpgradesNothing) {
    gVar::gold = 1000000;
    // Nothing was equipped, so the slot holds no item and itemIndex() reports -1.
    DialogWeapon* dialog = open(DialogWeapon::gunMode, 0, 1);
    EXPECT_EQ(dialog->itemIndex(), -1);
    EXPECT_EQ(dialog->findDescendantByName("upgrade"), nullptr);
    EXPECT_NE(dialog->findDescendantByName("close"), nullptr);
    // Both calls must do nothing on an empty slot, even with plenty of gold to spend.
    dialog->strlenGun();
    dialog->replaceGun();
    EXPECT_EQ(gVar::gold, 1000000);
    EXPECT_EQ(onScene<Bag>(), nullptr);
    // Create answers null for kind 2, hero 12 or slot 2, so a caller has to check the result
    // before using it.
    EXPECT_EQ(DialogWeapon::Create(2, 0, 0), nullptr);
    EXPECT_EQ(DialogWeapon::Create(0, 12, 0), nullptr);
    EXPECT_EQ(DialogWeapon::Create(0, 0, 2), nullptr);
}

} // namespace
