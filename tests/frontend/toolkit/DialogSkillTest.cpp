/*
 * Checks the dialog that offers to unlock one of a hero's skills. On confirm it checks the hero's
 * level, then the funds, and calls its listener; it takes no payment itself, which is left to the
 * listener. The slot decides the terms: each pair of slots shares a required level, the even one
 * is paid in gold and the odd one in money. Tests tap buttons by name and read the listener's
 * record, toasts, sounds and gVar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroScreenFixture.h"
#include "ToolkitImages.h"
#include "WordText.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/DialogSkill.h"
#include "frontend/toolkit/NumNode.h"

namespace {

class DialogSkillTest : public testsupport::HeroScreenFixture {
protected:
    // Steps once and then clears the audio calls, so that the opening sound does not show up in
    // what a test expects from its tap. The result is a bare pointer; a test that reads the dialog
    // after it closes wraps it in a RefPtr.
    DialogSkill* open(int hero, int slot) {
        DialogSkill* dialog = DialogSkill::Create(hero, slot, gVar::def_hero_upgrade[hero][slot]);
        dialog->addConfirmListen([this](DialogSkill* d) { confirmedBy.push_back(d); });
        scene->addChild(dialog, ZOrder::kStatusDialog);
        step();
        engine::AudioEngine::getInstance()->recording()->clearCalls();
        return dialog;
    }

    // Gets one entry for each listener call, so it shows both how often and for which dialog it
    // was called.
    std::vector<DialogSkill*> confirmedBy;
};

// Slots 0 and 1 need level 5, 2 and 3 level 15, 4 and 5 level 25. Within a pair the money price is
// a tenth of the gold price, for example 2000 gold or 200 money.
TEST_F(DialogSkillTest, RequirementTableByPair) {
    struct Row {
        int slot;
        int level;
        const char* picture;
        bool gold;
        int price;
    };
    const Row rows[] = {
        {0, 5, "ui/dialog/skill/5.png", true, 2000},    {1, 5, "ui/dialog/skill/5.png", false, 200},
        {2, 15, "ui/dialog/skill/15.png", true, 3000},  {3, 15, "ui/dialog/skill/15.png", false, 300},
        {4, 25, "ui/dialog/skill/25.png", true, 5000},  {5, 25, "ui/dialog/skill/25.png", false, 500},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DialogSkill::requirement(row.slot).heroLevel, row.level) << row.slot;
        // Wrapped in a string so that the text is compared and not the addresses.
        EXPECT_EQ(std::string(DialogSkill::requirement(row.slot).levelPicture), row.picture) << row.slot;
        EXPECT_EQ(DialogSkill::paidInGold(row.slot), row.gold) << row.slot;
        EXPECT_EQ(gVar::def_hero_skill_unlockNum[row.slot], row.price) << row.slot;
        // The currency the dialog goes by must agree with the table in gVar, or a player could be
        // checked for one currency and charged in the other.
        EXPECT_EQ(gVar::def_hero_skill_unlocktype[row.slot] == gVar::payGold, row.gold) << row.slot;
    }
}

struct ConfirmCase {
    const char* what;
    int slot;
    int heroLevel;
    int gold;
    int money;
    const char* refusal; // empty: unlocks
};

// Joins the fixture with the parameter interface, so that each case runs in a test of its own with
// new state.
class DialogSkillConfirmTest : public DialogSkillTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(DialogSkillConfirmTest, ChecksLevelThenFundsAndPaysNothing) {
    const ConfirmCase& c = GetParam();
    gVar::hero_level[0] = c.heroLevel;
    gVar::gold = c.gold;
    gVar::money = c.money;
    engine::RefPtr<DialogSkill> dialog(open(0, c.slot));

    tap(dialog.get(), "confirm");
    EXPECT_EQ(gVar::gold, c.gold);
    EXPECT_EQ(gVar::money, c.money);
    // Locked even after a successful confirm, because the listener from open() only records the
    // call and unlocks nothing.
    EXPECT_EQ(gVar::hero_skill[0][c.slot], gVar::skillLocked);
    const std::string refusal = c.refusal;
    if (refusal.empty()) {
        EXPECT_EQ(confirmedBy, std::vector<DialogSkill*>{dialog.get()});
        // On success the dialog closes; on refusal it stays in the scene, so the player can still
        // quit.
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(toastTexts(), std::vector<std::string>{testsupport::wordText("unlockSkillSuccess")});
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/umessage.mp3"});
    } else {
        EXPECT_TRUE(confirmedBy.empty());
        EXPECT_EQ(dialog->getParent(), scene);
        EXPECT_EQ(toastTexts(), std::vector<std::string>{testsupport::wordText(refusal)});
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/warning.mp3"});
    }
}

// Levels are tried on both sides of each limit: 4 and 5, 14 and 15, 24 and 25. With level 3 and no
// funds both checks would fail, and the level message must win. Funds may equal the price exactly,
// while 1999 gold for a price of 2000 is refused however much money there is.
INSTANTIATE_TEST_SUITE_P(
    Slots, DialogSkillConfirmTest,
    ::testing::Values(ConfirmCase{"level 4 slot 0", 0, 4, 99999, 99999, "unlockSkillLack2"},
                      ConfirmCase{"level 5 slot 0", 0, 5, 99999, 99999, ""},
                      ConfirmCase{"level 5 slot 1", 1, 5, 99999, 99999, ""},
                      ConfirmCase{"level 5 slot 2", 2, 5, 99999, 99999, "unlockSkillLack2"},
                      ConfirmCase{"level 14 slot 3", 3, 14, 99999, 99999, "unlockSkillLack2"},
                      ConfirmCase{"level 15 slot 2", 2, 15, 99999, 99999, ""},
                      ConfirmCase{"level 15 slot 3", 3, 15, 99999, 99999, ""},
                      ConfirmCase{"level 15 slot 4", 4, 15, 99999, 99999, "unlockSkillLack2"},
                      ConfirmCase{"level 24 slot 5", 5, 24, 99999, 99999, "unlockSkillLack2"},
                      ConfirmCase{"level 25 slot 4", 4, 25, 99999, 99999, ""},
                      ConfirmCase{"level 25 slot 5", 5, 25, 99999, 99999, ""},
                      ConfirmCase{"level before funds", 4, 3, 0, 0, "unlockSkillLack2"},
                      ConfirmCase{"exact gold", 0, 5, 2000, 0, ""},
                      ConfirmCase{"gold one short", 0, 5, 1999, 99999, "lackresource"},
                      ConfirmCase{"exact money", 1, 5, 0, 200, ""},
                      ConfirmCase{"money one short", 1, 5, 99999, 199, "lackresource"},
                      ConfirmCase{"even slot ignores money", 2, 15, 3000, 0, ""},
                      ConfirmCase{"odd slot ignores gold", 5, 25, 0, 500, ""}));

TEST_F(DialogSkillTest, LockedSkillShowsItsIconPriceButtonsAndTitle) {
    for (int slot = 0; slot < gVar::skillCount; ++slot) {
        engine::RefPtr<DialogSkill> dialog(open(3, slot));
        const std::string key = gVar::skillPerk(slot, gVar::def_hero_upgrade[3][slot])->key;
        EXPECT_EQ(dialog->getKey(), key);
        EXPECT_EQ(playing(dialog->findDescendantByName("icon")), key) << slot;
        auto* price = dynamic_cast<NumNode*>(dialog->findDescendantByName("price"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getNum(), gVar::def_hero_skill_unlockNum[slot]);
        // The price is a child of the button, so it moves and disappears with it.
        EXPECT_EQ(price->getParent(), dialog->findDescendantByName("confirm"));
        // The picture on the button is its renderer, not the button node itself, so that is what
        // has to be compared.
        auto* face = dynamic_cast<engine::Sprite*>(
            static_cast<engine::ui::Button*>(dialog->findDescendantByName("confirm"))->getVirtualRenderer());
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(testsupport::ToolkitImages::shows(
            *face, slot % 2 == 0 ? "ui/dialog/skill/confirm.png" : "ui/dialog/skill/confirm2.png"))
            << slot;
        auto* title = dynamic_cast<engine::Sprite*>(dialog->findDescendantByName("title"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(testsupport::ToolkitImages::shows(*title, "ui/dialog/skill/title1.png"));
        EXPECT_NE(dialog->findDescendantByName("quit"), nullptr);
        EXPECT_EQ(dialog->findDescendantByName("done"), nullptr);
        // Takes this dialog away before the next slot's is opened, so they do not pile up in the
        // scene.
        dialog->removeFromParent();
    }
}

// The roster's listener pays through the unlock: what it takes is the
// number on the button.
TEST_F(DialogSkillTest, PriceShownIsWhatTheUnlockCharges) {
    // Meets the highest requirement, so no slot is refused for its level.
    gVar::hero_level[0] = 25;
    for (int slot = 0; slot < gVar::skillCount; ++slot) {
        // Refilled for each slot to more than the dearest prices, 5000 gold and 500 money.
        gVar::gold = 10000;
        gVar::money = 1000;
        DialogSkill* dialog = DialogSkill::Create(0, slot, gVar::def_hero_upgrade[0][slot]);
        dialog->addConfirmListen([slot](DialogSkill*) { gVar::unlockSkill(0, slot); });
        scene->addChild(dialog, ZOrder::kStatusDialog);
        step();
        // Read before the tap, because confirming closes the dialog and may free it.
        const int shown = dynamic_cast<NumNode*>(dialog->findDescendantByName("price"))->getNum();
        tap(dialog, "confirm");
        // Only one currency drops per slot, so the sum is the price: for slot 1 it is 0 + 200.
        const int paid = (10000 - gVar::gold) + (1000 - gVar::money);
        EXPECT_EQ(paid, shown) << slot;
        EXPECT_NE(gVar::hero_skill[0][slot], gVar::skillLocked) << slot;
        stepSeconds(1.5f); // the success toast takes every touch while it is up
    }
}

TEST_F(DialogSkillTest, QuitChangesNothingAndCallsNoListener) {
    // High enough to unlock, so the skill stays locked because of quit and not because of a
    // refusal.
    gVar::hero_level[0] = 30;
    const int gold = gVar::gold;
    engine::RefPtr<DialogSkill> dialog(open(0, 0));
    tap(dialog.get(), "quit");
    EXPECT_TRUE(confirmedBy.empty());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(gVar::gold, gold);
    EXPECT_EQ(gVar::hero_skill[0][0], gVar::skillLocked);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/close.mp3"});
}

TEST_F(DialogSkillTest, UnlockedSkillOffersOnlyAButtonThatCloses) {
    // Set before the dialog is created, so that it is built in its unlocked form, with a different
    // title and a single button.
    gVar::hero_skill[0][2] = gVar::skillUnlocked;
    engine::RefPtr<DialogSkill> dialog(open(0, 2));
    EXPECT_EQ(dialog->findDescendantByName("confirm"), nullptr);
    EXPECT_EQ(dialog->findDescendantByName("quit"), nullptr);
    auto* title = dynamic_cast<engine::Sprite*>(dialog->findDescendantByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*title, "ui/dialog/skill/title2.png"));
    tap(dialog.get(), "done");
    // The button named done just closes the dialog, with a click instead of the closing sound of
    // quit.
    EXPECT_TRUE(confirmedBy.empty());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/click.mp3"});
}

TEST_F(DialogSkillTest, OpeningPlaysDroparmorAndSwallowsTouches) {
    int* below = addTouchCounter();
    // Created here and not through open(), which would clear the very sound this test is looking
    // for.
    DialogSkill* dialog = DialogSkill::Create(0, 0, 0);
    scene->addChild(dialog, ZOrder::kStatusDialog);
    step();
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/droparmor.mp3"});
    engine::InputInjector::shared().tapWorld({5, 5});
    EXPECT_EQ(*below, 0);
}

// Tries the first value beyond each end: -1 and the count itself, for the hero and for the slot.
TEST_F(DialogSkillTest, NoDialogForAHeroOrSlotOutOfRange) {
    EXPECT_EQ(DialogSkill::Create(-1, 0, 0), nullptr);
    EXPECT_EQ(DialogSkill::Create(gVar::heroCount, 0, 0), nullptr);
    EXPECT_EQ(DialogSkill::Create(0, -1, 0), nullptr);
    EXPECT_EQ(DialogSkill::Create(0, gVar::skillCount, 0), nullptr);
}

// Unlike a bad hero or slot, a bad row index still gives a dialog; it falls back to the row whose
// key is "none".
TEST_F(DialogSkillTest, RowIndexOutsideTheTierListShowsTheNoneRow) {
    engine::RefPtr<DialogSkill> dialog(DialogSkill::Create(0, 4, 9999));
    scene->addChild(dialog.get(), ZOrder::kStatusDialog);
    step();
    EXPECT_EQ(dialog->getKey(), "none");
}

} // namespace
