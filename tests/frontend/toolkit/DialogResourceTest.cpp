/*
 * Checks the dialog that hands over a reward of gold, money, a gun or a perk. open() creates it
 * for a kind and a key and adds it to the scene; the tests then call confirm(), take() or sell()
 * directly instead of tapping. The outcome is read from the currencies, the gun arrays and the
 * perk lists in gVar. A dialog without a parent has closed. The listener counters run through a
 * whole test, so their expected values add up over its dialogs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "WordText.h"
#include "content/GunInfo.h"
#include "content/Stats_Perks.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "frontend/toolkit/DialogResource.h"

namespace {

class DialogResourceTest : public testsupport::InventoryFixture {
protected:
    void TearDown() override {
        // A test's sink may capture its local variables, which are gone by now, so it is removed
        // before the base teardown can log anything.
        engine::Log::resetSink();
        InventoryFixture::TearDown();
    }

    // The bag setting is made before the dialog enters the scene. Of the two listeners only the
    // first added is called, which laterListener staying at 0 proves. Sounds are cleared last, so
    // that played() sees only what follows the opening.
    DialogResource* open(int kind, const std::string& key, int star = 0, int level = 0, bool noInputBag = false) {
        dialog = DialogResource::Create(kind, key, star, level);
        EXPECT_NE(dialog.get(), nullptr);
        if (noInputBag) dialog->setNoInputBag();
        dialog->addConfirmListen([this](engine::Node*) { ++confirmed; });
        dialog->addConfirmListen([this](engine::Node*) { ++laterListener; });
        scene->addChild(dialog.get(), ZOrder::kDialog);
        clearSounds();
        return dialog.get();
    }

    bool isOpen() const { return dialog->getParent() != nullptr; }

    // A slot is in use when its level is 0 or more; a negative level marks it free.
    static int gunsHeld() {
        return static_cast<int>(std::count_if(gVar::guns_lvl.begin(), gVar::guns_lvl.end(), [](int l) { return l >= 0; }));
    }
    // Entries are indices into a perk table, so 0 is a perk like the others and only negative
    // values are free.
    static int perksHeld(int list) {
        const auto& entries = gVar::perks[static_cast<std::size_t>(list)];
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](int id) { return id >= 0; }));
    }
    // Stops at the first gun that addGun() refuses with a negative result, which is when no slot
    // is left.
    static void fillGuns() {
        while (addGun(gunOfType(0), 2, 1) >= 0) {}
    }

    // Holds a reference, so isOpen() can still ask a closed dialog for its parent.
    engine::RefPtr<DialogResource> dialog;
    int confirmed = 0;
    int laterListener = 0;
};

TEST_F(DialogResourceTest, ConfirmAddsTheAmountToItsCurrencyOnly) {
    struct Case {
        int kind;
        const char* amount;
        int gold, money;
    };
    const Case cases[] = {{DialogResource::kindGold, "112", 112, 0}, {DialogResource::kindMoney, "9", 0, 9}};
    for (const Case& c : cases) {
        gVar::gold = 0;
        gVar::money = 0;
        open(c.kind, c.amount)->confirm();
        EXPECT_EQ(gVar::gold, c.gold);
        EXPECT_EQ(gVar::money, c.money);
        EXPECT_TRUE(played("click"));
        EXPECT_FALSE(isOpen());
    }
    // One call for each of the two dialogs, and both times to the first listener alone.
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(laterListener, 0);
}

TEST_F(DialogResourceTest, AnAmountThatIsNotANumberGrantsNothingAndLogsOnce) {
    std::vector<std::string> warnings;
    engine::Log::setSink([&](engine::LogLevel level, const std::string& text) {
        // Other log messages are let through uncounted, so that only the complaint about the
        // amount can make up the expected single warning.
        if (level == engine::LogLevel::Warning && text.find("reward amount") != std::string::npos)
            warnings.push_back(text);
    });
    // "12x" must not be read as 12: the whole text has to be a number. The dialog still closes, so
    // a bad amount cannot trap the player.
    for (const char* amount : {"12x", "", "lots"}) {
        warnings.clear();
        gVar::gold = 5;
        open(DialogResource::kindGold, amount)->confirm();
        EXPECT_EQ(gVar::gold, 5) << amount;
        EXPECT_EQ(warnings.size(), 1u) << amount;
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(DialogResourceTest, TakingAGunStoresItAndSellingPaysItsCost) {
    const std::string gun = gunOfType(1);
    open(DialogResource::kindGun, gun, 3, 4)->take();
    ASSERT_EQ(gunsHeld(), 1);
    EXPECT_EQ(gVar::guns_id[0], gunId(gun));
    EXPECT_EQ(gVar::guns_star[0], 3);
    EXPECT_EQ(gVar::guns_lvl[0], 4);
    EXPECT_FALSE(isOpen());

    gVar::gold = 0;
    open(DialogResource::kindGun, gun, 3, 4)->sell();
    EXPECT_EQ(gVar::gold, gVar::getGunCost(gun, 3, 4));
    EXPECT_TRUE(played("sell"));
    // Still the gun taken from the first dialog; selling the second one pays for it without
    // storing it.
    EXPECT_EQ(gunsHeld(), 1);
    EXPECT_EQ(confirmed, 2);
}

// With the bag setting on, sell() does nothing and leaves the dialog open, so the player cannot be
// paid for a gun that is already held. take() only closes it.
TEST_F(DialogResourceTest, WithTheGunInTheBagAlreadyTakeStoresNothingAndSellIsOff) {
    gVar::gold = 0;
    open(DialogResource::kindGun, gunOfType(1), 2, 1, true);
    EXPECT_FALSE(dialog->getChildren().empty());
    dialog->sell();
    EXPECT_EQ(gVar::gold, 0);
    EXPECT_TRUE(isOpen());
    dialog->take();
    EXPECT_EQ(gunsHeld(), 0);
    EXPECT_FALSE(isOpen());
}

TEST_F(DialogResourceTest, AFullInventoryKeepsTheDialogOpenSoTheRewardCanBeSold) {
    fillGuns();
    const int held = gunsHeld();
    gVar::gold = 0;
    const std::string gun = gunOfType(1);
    open(DialogResource::kindGun, gun, 4, 2)->take();
    EXPECT_EQ(toasts(), std::vector<std::string>{testsupport::wordText("fullwp")});
    EXPECT_TRUE(played("warning"));
    EXPECT_TRUE(isOpen());
    // A refused take() does not tell the listener, because the reward has not been dealt with yet.
    EXPECT_EQ(confirmed, 0);
    dialog->sell();
    EXPECT_EQ(gVar::gold, gVar::getGunCost(gun, 4, 2));
    EXPECT_EQ(gunsHeld(), held);
    EXPECT_FALSE(isOpen());

    // Index 0 counts as a held perk, so this fills every slot of both lists.
    for (auto& entries : gVar::perks) entries.fill(0);
    const std::string perk = Stats_Perks::armorAr.front()->key;
    open(DialogResource::kindPerk, perk)->take();
    // The newest toast is compared, since the one about the guns came earlier in the same test.
    EXPECT_EQ(toasts().back(), testsupport::wordText("fullperk"));
    EXPECT_TRUE(isOpen());
    gVar::gold = 0;
    dialog->sell();
    EXPECT_EQ(gVar::gold, gVar::getItemCost(perk));
    EXPECT_FALSE(isOpen());
}

TEST_F(DialogResourceTest, APerkGoesToTheListOfItsType) {
    struct Case {
        const Stats_Perks::List* rows;
        int list;
    };
    for (const Case c : {Case{&Stats_Perks::weapAr, 0}, Case{&Stats_Perks::armorAr, 1}}) {
        const Stats_Perks* row = c.rows->back();
        open(DialogResource::kindPerk, row->key)->take();
        const auto& entries = Stats_Perks::perks[static_cast<std::size_t>(c.list)];
        // The saved id is the position of the row in the table of its own list, not its key, so
        // the expected value is searched for there.
        const auto index = std::find(entries.begin(), entries.end(), row) - entries.begin();
        EXPECT_EQ(perksHeld(c.list), 1) << row->key;
        EXPECT_EQ(gVar::perks[static_cast<std::size_t>(c.list)][0], index);
        EXPECT_FALSE(isOpen());
    }
}

// Unknown keys close the dialog without storing anything and sell for nothing, whereas an unknown
// kind gives no dialog at all.
TEST_F(DialogResourceTest, AnUnknownPerkOrGunGrantsNothing) {
    gVar::gold = 0;
    open(DialogResource::kindPerk, "noSuchPerk")->take();
    EXPECT_EQ(perksHeld(0) + perksHeld(1), 0);
    EXPECT_FALSE(isOpen());
    open(DialogResource::kindPerk, "noSuchPerk")->sell();
    open(DialogResource::kindGun, "noSuchGun", 5, 30)->take();
    EXPECT_EQ(gunsHeld(), 0);
    open(DialogResource::kindGun, "noSuchGun", 5, 30)->sell();
    EXPECT_EQ(gVar::gold, 0);
    EXPECT_EQ(DialogResource::Create(4, "1", 0, 0), nullptr);
}

} // namespace
