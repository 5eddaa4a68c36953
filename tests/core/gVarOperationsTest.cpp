/*
 * Runs the operations that change the player's state, such as spending, unlocking, hiring,
 * equipping, selling and editing line-ups, and checks what each leaves in memory and in the
 * settings. The fixture calls gVar::Init on a first run before every test, so the expected numbers
 * build on 3000 gold, 100 money and two guns. Inventory is addressed by slot: heroes hold slot
 * numbers, and selling an item must also clear the heroes that point to it. A refused payment
 * shows as a toast in the scene and a warning sound in the recording audio backend, so the tests
 * count both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

using testsupport::PlayerStateFixture;

// Starts from the first-run state: hero 0 with guns in slots 0 and 1,
// 3000 gold, 100 money.
class gVarOperationsTest : public PlayerStateFixture {
protected:
    // Setting a null backend gives an empty recording, so the sound count starts at zero. The flag
    // is cleared after Init, so that finding it true later shows that the tested operation set it.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        gVar::Init();
        gVar::needUpdateGold = false;
    }

    void TearDown() override {
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        PlayerStateFixture::TearDown();
    }

    // Looks only at direct children of the scene. The z order tells these toasts from other nodes,
    // and the cast gives null for any other type.
    std::vector<ToastNode*> toasts() const {
        std::vector<ToastNode*> found;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* toast = dynamic_cast<ToastNode*>(child); toast && child->getLocalZOrder() == 10002) {
                found.push_back(toast);
            }
        }
        return found;
    }

    int warningSounds() const {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls()) {
            if (call.kind == engine::AudioCallKind::PlayEffect && call.path == "sound/UI/warning.mp3") ++count;
        }
        return count;
    }

    // One refusal shown: a "cuterror" toast and the warning sound.
    void expectRefusalShown() const {
        const auto shown = toasts();
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(shown.size(), 1u);
        // The expected text comes from a toast made with the same key, so the test does not depend
        // on the wording shown to the player.
        EXPECT_EQ(shown[0]->getText(), ToastNode::Create("cuterror")->getText());
        EXPECT_EQ(warningSounds(), 1);
    }

    void expectNoRefusal() const {
        EXPECT_TRUE(toasts().empty());
        EXPECT_EQ(warningSounds(), 0);
    }
};

// ---- currencies ----

struct SpendCase {
    // One currency: the call that spends it, its balance, its settings key and the index of its
    // counter in achieveData.
    const char* what;
    bool (*cut)(int);
    int* balance;
    const char* key;
    int counter;
};

// The table stores addresses, not values, so each read through balance gives the amount at that
// moment.
const SpendCase kSpends[] = {
    {"gold", &gVar::cutGold, &gVar::gold, "gold", gVar::achieveGoldSpent},
    {"money", &gVar::cutMoney, &gVar::money, "money", gVar::achieveMoneySpent},
};

TEST_F(gVarOperationsTest, ASpendTheBalanceCoversIsTakenCountedAndSaved) {
    for (const SpendCase& spend : kSpends) {
        // Spends the exact balance, the highest price that must still be accepted: 3000 gold, then
        // 100 money.
        const int all = *spend.balance;
        EXPECT_TRUE(spend.cut(all)) << spend.what;
        EXPECT_EQ(*spend.balance, 0) << spend.what;
        EXPECT_EQ(gVar::achieveData[spend.counter], all) << spend.what;
        EXPECT_TRUE(gVar::needUpdateGold);
        EXPECT_EQ(storedOnDisk(spend.key), "0") << spend.what;
    }
    // The order is streaks, kills, money spent and gold spent, so money comes before gold although
    // gold was spent first.
    EXPECT_EQ(storedOnDisk("achieveData"), "0|0|100|3000|");
    expectNoRefusal();
}

TEST_F(gVarOperationsTest, ASpendBeyondTheBalanceIsRefusedAndChangesNothing) {
    for (const SpendCase& spend : kSpends) {
        // Empties the recorded sounds, so each pass expects exactly one warning.
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        const int before = *spend.balance;
        // One more than the balance, the smallest price that must be refused.
        EXPECT_FALSE(spend.cut(before + 1)) << spend.what;
        EXPECT_EQ(*spend.balance, before) << spend.what;
        EXPECT_EQ(storedOnDisk(spend.key), std::to_string(before)) << spend.what;
        EXPECT_FALSE(gVar::needUpdateGold);
        EXPECT_EQ(warningSounds(), 1) << spend.what;
    }
    EXPECT_EQ(gVar::achieveData, (gVar::Row<int, 4>{0, 0, 0, 0}));
    // Toasts stay in the scene between passes, unlike the recorded sounds, so both refusals are
    // still there.
    EXPECT_EQ(toasts().size(), 2u);
}

TEST_F(gVarOperationsTest, ARefusalToastClosesByItself) {
    gVar::cutGold(1'000'000);
    ASSERT_EQ(toasts().size(), 1u);
    stepSeconds(2);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(gVarOperationsTest, AddingCurrencySavesIt) {
    gVar::addGold(250);
    // A negative amount is accepted and lowers the balance: 100 - 30 = 70.
    gVar::addMoney(-30);
    EXPECT_EQ(gVar::gold, 3250);
    EXPECT_EQ(gVar::money, 70);
    EXPECT_TRUE(gVar::needUpdateGold);
    EXPECT_EQ(storedOnDisk("gold"), "3250");
    EXPECT_EQ(storedOnDisk("money"), "70");
}

TEST_F(gVarOperationsTest, AchievementCountersAreSavedAtOnce) {
    gVar::setAchieve(gVar::achieveStreaks, 1);
    gVar::setAchieve(gVar::achieveKills, 7);
    EXPECT_EQ(storedOnDisk("achieveData"), "1|7|0|0|");
}

// ---- skills ----

TEST_F(gVarOperationsTest, UnlockingASkillPairMakesTheFirstActive) {
    // The first skill costs 2000 gold and the second 200 money; the starting 100 money would not
    // pay for the second.
    gVar::money = 1000;
    ASSERT_TRUE(gVar::unlockSkill(0, 0));
    EXPECT_EQ(gVar::hero_skill[0][0], 1);
    EXPECT_EQ(gVar::gold, 1000);
    ASSERT_TRUE(gVar::unlockSkill(0, 1));
    // The second skill of a pair is unlocked but stays inactive, because the first is already
    // active. That is why the tier names only the first.
    EXPECT_EQ(gVar::hero_skill[0][1], 0);
    EXPECT_EQ(gVar::hero_skill[0][0], 1);
    EXPECT_EQ(gVar::money, 800);

    const std::string skill0 = Stats_Perks::perk0Ar[static_cast<std::size_t>(gVar::def_hero_upgrade[0][0])]->key;
    const CPerks& tier = gVar::heroes[0]->perkTiers[0];
    EXPECT_EQ(tier.first, skill0);
    EXPECT_EQ(tier.second, "");
    // 0 stands for the first skill of the pair.
    EXPECT_EQ(tier.choice, 0);
    EXPECT_EQ(storedOnDisk("hero_skill0"), "1|0|-1|-1|-1|-1|");
    expectNoRefusal();
}

TEST_F(gVarOperationsTest, ASkillWhosePriceIsRefusedStaysLocked) {
    // One gold short of the price of 2000.
    gVar::gold = 1999;
    EXPECT_FALSE(gVar::unlockSkill(0, 0));
    EXPECT_EQ(gVar::hero_skill[0][0], -1);
    EXPECT_EQ(gVar::gold, 1999);
    EXPECT_EQ(gVar::heroes[0]->perkTiers[0].first, "");
    EXPECT_EQ(storedOnDisk("hero_skill0"), "-1|-1|-1|-1|-1|-1|");
    expectRefusalShown();
}

TEST_F(gVarOperationsTest, AnUnlockedSkillIsNotPaidForAgain) {
    gVar::gold = 10000;
    ASSERT_TRUE(gVar::unlockSkill(0, 2));
    // False here means already unlocked, not too expensive. The call ends before any payment, so
    // 10000 - 3000 = 7000 stays and no toast or sound appears.
    EXPECT_FALSE(gVar::unlockSkill(0, 2));
    EXPECT_EQ(gVar::gold, 7000);
    EXPECT_EQ(gVar::hero_skill[0][2], 1);
    expectNoRefusal();
}

// ---- heroes ----

TEST_F(gVarOperationsTest, HiringAHeroPaysItsPriceAndGivesItsStartingGuns) {
    ASSERT_TRUE(gVar::hireHero(1)); // 500 gold
    EXPECT_EQ(gVar::gold, 2500);
    EXPECT_EQ(gVar::hero_unlock[1], 0);
    ASSERT_TRUE(gVar::heroes[1]);
    const Stats_Classes* medic = Stats_Classes::getItemOb("med");
    const Stats_Guns* primary = Stats_Guns::getTypeAr(medic->primaryTypes[0]);
    const Stats_Guns* secondary = Stats_Guns::getTypeAr(medic->secondaryTypes[0]);
    // The first-run guns fill slots 0 and 1, so the new pair goes into 2 and 3. Both perk places
    // start empty.
    EXPECT_EQ(gVar::hero_wp[1], (gVar::Row<int, 4>{2, 3, -1, -1}));
    EXPECT_EQ(gVar::guns_id[2], primary->index);
    EXPECT_EQ(gVar::guns_star[2], 2);
    EXPECT_EQ(gVar::guns_lvl[2], 1);
    EXPECT_EQ(gVar::guns_id[3], secondary->index);
    EXPECT_EQ(gVar::heroes[1]->primary->name, primary->name);
    EXPECT_EQ(gVar::heroes[1]->secondary->rarity, 2);
    // Twelve entries, one for each hero: heroes 0 and 1 owned, the other ten locked.
    EXPECT_EQ(storedOnDisk("hero_unlock"), "0|0|" + repeated(-1, 10));
    EXPECT_EQ(storedOnDisk("hero_wp1"), "2|3|-1|-1|");
    EXPECT_EQ(storedOnDisk("gold"), "2500");
}

TEST_F(gVarOperationsTest, AHeroWhosePriceIsRefusedStaysLocked) {
    struct Case {
        int hero;
        const char* currency;
    };
    for (const Case c : {Case{2, "gold 4000"}, Case{3, "money 1000"}}) {
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        EXPECT_FALSE(gVar::hireHero(c.hero)) << c.currency;
        EXPECT_EQ(gVar::hero_unlock[c.hero], -1) << c.currency;
        EXPECT_FALSE(gVar::heroes[c.hero]) << c.currency;
        // Slot 2 would take the first starting gun, so -1 shows that no gun was handed out for a
        // refused hire.
        EXPECT_EQ(gVar::guns_lvl[2], -1) << c.currency;
        EXPECT_EQ(warningSounds(), 1) << c.currency;
    }
    EXPECT_EQ(gVar::gold, 3000);
    EXPECT_EQ(gVar::money, 100);
    EXPECT_EQ(storedOnDisk("hero_unlock"), "0|" + repeated(-1, 11));
}

// Tries each purchase one unit short of its price and then with exactly the price. The state is
// kept from case to case, which works because each case buys a different skill or hero.
TEST_F(gVarOperationsTest, EveryPayingOperationActsOnlyOnceItsPriceIsPaid) {
    struct Case {
        const char* what;
        // Plain function pointers are enough, since the lambdas in the table capture nothing.
        bool (*buy)();
        bool (*bought)();
        int* balance;
        const char* key;
        int price;
    };
    const Case cases[] = {
        {"skill for gold", [] { return gVar::unlockSkill(0, 4); }, [] { return gVar::hero_skill[0][4] != -1; },
         &gVar::gold, "gold", 5000},
        {"skill for money", [] { return gVar::unlockSkill(0, 5); }, [] { return gVar::hero_skill[0][5] != -1; },
         &gVar::money, "money", 500},
        {"hero for gold", [] { return gVar::hireHero(2); }, [] { return gVar::hero_unlock[2] != -1; }, &gVar::gold,
         "gold", 4000},
        {"hero for money", [] { return gVar::hireHero(4); }, [] { return gVar::hero_unlock[4] != -1; },
         &gVar::money, "money", 300},
    };
    for (const Case& c : cases) {
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        *c.balance = c.price - 1;
        EXPECT_FALSE(c.buy()) << c.what;
        EXPECT_FALSE(c.bought()) << c.what;
        EXPECT_EQ(*c.balance, c.price - 1) << c.what;
        EXPECT_EQ(warningSounds(), 1) << c.what;

        *c.balance = c.price;
        EXPECT_TRUE(c.buy()) << c.what;
        EXPECT_TRUE(c.bought()) << c.what;
        EXPECT_EQ(*c.balance, 0) << c.what;
        EXPECT_EQ(storedOnDisk(c.key), "0") << c.what;
        // Still the one warning from the refused attempt: a paid purchase adds no refusal sound.
        EXPECT_EQ(warningSounds(), 1) << c.what;
    }
}

TEST_F(gVarOperationsTest, AnOwnedHeroIsNotHiredAgain) {
    EXPECT_FALSE(gVar::hireHero(0));
    EXPECT_EQ(gVar::guns_lvl[2], -1);
}

TEST_F(gVarOperationsTest, UnlockingAHeroIsAFreeGrant) {
    // With no gold and 100 money the player could not pay for hero 4, which costs 300 money to
    // hire.
    gVar::gold = 0;
    gVar::unlockHero(4);
    EXPECT_EQ(gVar::hero_unlock[4], 0);
    EXPECT_TRUE(gVar::heroes[4]);
    EXPECT_EQ(gVar::gold, 0);
    expectNoRefusal();
}

TEST_F(gVarOperationsTest, AHeroUnlockedWithAFullInventoryHasNoGuns) {
    // Fills slots 2 to 149 and checks that every gun lands in the next slot, so no room is left
    // for the starting guns.
    for (int slot = 2; slot < gVar::gunSlotCount; ++slot) ASSERT_EQ(gVar::InsertGun(0, 0, 1), slot);
    gVar::unlockHero(5);
    EXPECT_EQ(gVar::hero_unlock[5], 0);
    // The unlock itself still succeeds; the places stay at -1 instead of pointing at a slot that
    // does not exist.
    EXPECT_EQ(gVar::hero_wp[5], (gVar::Row<int, 4>{-1, -1, -1, -1}));
    EXPECT_FALSE(gVar::heroes[5]->primary);
    EXPECT_FALSE(gVar::heroes[5]->secondary);
}

TEST_F(gVarOperationsTest, ATrialEndsButItsRecordAndGunsStay) {
    gVar::tryHero(6);
    EXPECT_EQ(gVar::hero_unlock[6], 1);
    // A hero on trial counts as available until the trial ends.
    EXPECT_EQ(gVar::getHeroCount(), 2);
    EXPECT_EQ(storedOnDisk("hero_unlock"), "0|" + repeated(-1, 5) + "1|" + repeated(-1, 5));
    gVar::tryOverHero();
    EXPECT_EQ(gVar::hero_unlock[6], -1);
    // Ending the trial only sets the state back to locked. A record can therefore exist for a
    // locked hero, and code that asks whether a hero is available must look at hero_unlock, not at
    // the pointer.
    EXPECT_TRUE(gVar::heroes[6]);
    EXPECT_NE(gVar::guns_lvl[2], -1);
    EXPECT_NE(gVar::guns_lvl[3], -1);
    EXPECT_EQ(gVar::getHeroCount(), 1);
    EXPECT_EQ(storedOnDisk("hero_unlock"), "0|" + repeated(-1, 11));
}

TEST_F(gVarOperationsTest, EquippingUpdatesTheRecordAndIsSavedAtOnce) {
    // The arguments are table row, rarity and level. The return value is the inventory slot, which
    // is what equpHeroWp expects.
    const int gun = gVar::InsertGun(gunId("L115"), 4, 9);
    const int attachment = gVar::InsertPerk(0, 2);
    const int equipment = gVar::InsertPerk(1, 1);
    gVar::equpHeroWp(0, gVar::wpPrimary, gun);
    gVar::equpHeroWp(0, gVar::wpAttachment, attachment);
    gVar::equpHeroWp(0, gVar::wpEquipment, equipment);

    const UnitInfo& hero = *gVar::heroes[0];
    EXPECT_EQ(hero.primary->name, "L115");
    EXPECT_EQ(hero.primary->level, 9);
    EXPECT_EQ(hero.primary->rarity, 4);
    EXPECT_EQ(hero.attachment, Stats_Perks::perks[0][2]->key);
    EXPECT_EQ(hero.equipment, Stats_Perks::perks[1][1]->key);
    // The gun went to slot 2, while each perk list was empty and gave slot 0. The secondary keeps
    // slot 1.
    EXPECT_EQ(storedOnDisk("hero_wp0"), "2|1|0|0|");
}

TEST_F(gVarOperationsTest, EquippingAnEmptySlotEmptiesThePlace) {
    // Neither slot holds anything. The place is stored as -1, not as 77 or 5, so an item that
    // later lands there is not equipped by accident.
    gVar::equpHeroWp(0, gVar::wpSecondary, 77);
    gVar::equpHeroWp(0, gVar::wpAttachment, 5);
    EXPECT_EQ(gVar::hero_wp[0], (gVar::Row<int, 4>{0, -1, -1, -1}));
    EXPECT_FALSE(gVar::heroes[0]->secondary);
    EXPECT_EQ(gVar::heroes[0]->attachment, "");
}

TEST_F(gVarOperationsTest, HeroGunsForTheLineUp) {
    // A value that no gun has, to show that the call writes its output argument.
    int level = -5;
    EXPECT_EQ(gVar::getHeroGun(0, 0, level), "ARX 160");
    EXPECT_EQ(level, 1);
    const Stats_Classes* juggernaut = Stats_Classes::getItemOb(gVar::def_hero_cls[2]);
    // Hero 2 is locked and has no record, so the name comes from the first secondary type of its
    // class, at level 1.
    EXPECT_EQ(gVar::getHeroGun(2, 1, level), Stats_Guns::getTypeAr(juggernaut->secondaryTypes[0])->name);
    EXPECT_EQ(level, 1);
    gVar::equpHeroWp(0, gVar::wpSecondary, -1);
    EXPECT_EQ(gVar::getHeroGun(0, 1, level), "");
    // Without a gun the level is set to 0, so a value left from an earlier call is not read as
    // this gun's level.
    EXPECT_EQ(level, 0);
}

TEST_F(gVarOperationsTest, TopLevelCountsLockedHeroesToo) {
    gVar::hero_level[9] = 17;
    EXPECT_EQ(gVar::getHeroTopLevel(), 17);
    EXPECT_EQ(gVar::getHeroCount(), 1);
}

TEST_F(gVarOperationsTest, CreatedHeroRecords) {
    const auto record = gVar::createHeroInfo(10, 8, 40, 150);
    EXPECT_EQ(record->classKey, "eli");
    // Names count from one, so hero index 10 is "hero11".
    EXPECT_EQ(record->name, "hero11");
    EXPECT_EQ(record->look, "hero11");
    EXPECT_EQ(record->trait, "coating");
    EXPECT_EQ(record->flaw, "damage0");
    EXPECT_EQ(record->killstreak, "firebeam");
    EXPECT_EQ(record->level, 8);
    EXPECT_EQ(record->exp, 40);
    EXPECT_EQ(record->condition, 150);
    // The call gives no guns; they are set apart from this step.
    EXPECT_FALSE(record->primary);
    EXPECT_GT(record->health, 0);
}

// ---- inventory ----

TEST_F(gVarOperationsTest, InsertedGunsTakeTheFirstFreeSlot) {
    // A level of 0 is raised to 1, as the check on guns_lvl shows.
    EXPECT_EQ(gVar::InsertGun(5, 2, 0), 2);
    EXPECT_EQ(gVar::guns_id[2], 5);
    EXPECT_EQ(gVar::guns_lvl[2], 1);
    EXPECT_EQ(gVar::guns_star[2], 2);
    EXPECT_EQ(storedOnDisk("guns_lvl"), "1|1|1|" + repeated(-1, 147));
    EXPECT_EQ(stored("guns_star"), "1|2|2|" + repeated(-1, 147));
}

TEST_F(gVarOperationsTest, AFullGunInventoryTakesNothing) {
    // Takes every free slot from 2 up to the last.
    for (int slot = 2; slot < gVar::gunSlotCount; ++slot) gVar::InsertGun(1, 1, 1);
    gVar::guns_id[0] = 3; // not saved: a refused insert must not write it
    EXPECT_EQ(gVar::InsertGun(2, 1, 1), -1);
    EXPECT_EQ(storedOnDisk("guns_id").substr(0, 3), std::to_string(gunId("ARX 160")) + "|");
}

TEST_F(gVarOperationsTest, SellingAGunClearsEveryHandHoldingItInTheSameSave) {
    gVar::unlockHero(2);
    // Nothing stops two heroes from holding the same slot, so a sale has to search all of them.
    gVar::equpHeroWp(2, gVar::wpPrimary, 0); // hero 2 shares hero 0's ARX 160
    const int value = 28;                    // level 1, rarity 1: half of 56

    // If the slot were freed but the hands kept, the next gun inserted into slot 0 would appear
    // with both heroes.
    gVar::SellGun(0);

    EXPECT_EQ(gVar::gold, 3000 + value);
    EXPECT_EQ(gVar::hero_wp[0][0], -1);
    EXPECT_EQ(gVar::hero_wp[2][0], -1);
    EXPECT_FALSE(gVar::heroes[0]->primary);
    EXPECT_FALSE(gVar::heroes[2]->primary);
    // Only places that hold the sold slot are cleared; the gun in slot 1 stays.
    EXPECT_TRUE(gVar::heroes[0]->secondary);
    EXPECT_EQ(gVar::guns_lvl[0], -1);
    EXPECT_EQ(storedOnDisk("hero_wp0"), "-1|1|-1|-1|");
    EXPECT_EQ(stored("hero_wp2").substr(0, 3), "-1|");
    EXPECT_EQ(stored("guns_lvl").substr(0, 3), "-1|");
    EXPECT_EQ(stored("gold"), std::to_string(3000 + value));
}

TEST_F(gVarOperationsTest, SellingAFreeGunSlotPaysNothing) {
    // A free slot, one below the range and the first one past the last slot, 149. None may pay or
    // reach outside the arrays.
    gVar::SellGun(40);
    gVar::SellGun(-1);
    gVar::SellGun(150);
    EXPECT_EQ(gVar::gold, 3000);
}

// An odd price rounds up: 63 gives 32 and 511 gives 256, while the even 56 gives exactly 28.
TEST_F(gVarOperationsTest, GunCostIsHalfThePriceRoundedUp) {
    struct Case {
        int level;
        int star;
        int cost;
    };
    const Case cases[] = {
        {1, 1, 28},     // price 56
        {1, 2, 32},     // price 63
        {2, 2, 36},     // price 71
        {12, 0, 256},   // price 511
        {12, 5, 331},   // price 662
        {30, 5, 3250},  // price 6500
    };
    for (const Case& c : cases) {
        // getGunCost takes rarity before level, the reverse of the order in the table above.
        EXPECT_EQ(gVar::getGunCost("AK12", c.star, c.level), c.cost) << c.level << " " << c.star;
    }
}

TEST_F(gVarOperationsTest, PerksFillTheFirstEmptySlotOfTheirList) {
    EXPECT_EQ(gVar::InsertPerk(0, 4), 0);
    EXPECT_EQ(gVar::InsertPerk(0, 6), 1);
    // Each list finds its own free slot, so the first equipment goes to slot 0 although two
    // attachments are already stored.
    EXPECT_EQ(gVar::InsertPerk(1, 2), 0);
    EXPECT_EQ(storedOnDisk("perks_list_0"), "4|6|" + repeated(-1, 58));
    EXPECT_EQ(stored("perks_list_1"), "2|" + repeated(-1, 59));
    for (int slot = 2; slot < gVar::perkSlotCount; ++slot) gVar::InsertPerk(0, 1);
    // All 60 slots are taken now, and -1 reports that nothing was stored.
    EXPECT_EQ(gVar::InsertPerk(0, 1), -1);
}

TEST_F(gVarOperationsTest, SellingAPerkClearsEveryHeroHoldingIt) {
    gVar::unlockHero(1);
    const int slot = gVar::InsertPerk(1, 3);
    gVar::equpHeroWp(0, gVar::wpEquipment, slot);
    gVar::equpHeroWp(1, gVar::wpEquipment, slot);
    const std::string key = Stats_Perks::perks[1][3]->key;
    // The value below belongs to this table row, so a changed table stops the test here with a
    // clear reason.
    ASSERT_EQ(key, "streak2");
    const int value = 147; // half of 294, rounded up
    EXPECT_EQ(gVar::getItemCost(key), value);

    gVar::sellPerk(1, slot);

    EXPECT_EQ(gVar::gold, 3000 + value);
    EXPECT_EQ(gVar::perks[1][slot], -1);
    EXPECT_EQ(gVar::hero_wp[0][3], -1);
    EXPECT_EQ(gVar::hero_wp[1][3], -1);
    EXPECT_EQ(gVar::heroes[0]->equipment, "");
    EXPECT_EQ(storedOnDisk("hero_wp1"), "2|3|-1|-1|");
    EXPECT_EQ(stored("perks_list_1"), repeated(-1, 60));
    // The slot is already empty, so a second sale must not pay again.
    gVar::sellPerk(1, slot); // already sold
    EXPECT_EQ(gVar::gold, 3000 + value);
}

TEST_F(gVarOperationsTest, BlueprintsAreAppendedUpToSeventy) {
    const int start = gVar::bpBuilt_num;
    // The same blueprint twice gives two entries; duplicates are not merged.
    gVar::insertBp(19);
    gVar::insertBp(19);
    EXPECT_EQ(gVar::bpBuilt_num, start + 2);
    EXPECT_EQ(storedOnDisk("bpBuilt_num"), std::to_string(start + 2));
    // The last six characters are the two new entries, which shows that they were added at the
    // end.
    EXPECT_EQ(stored("bpBuilt").substr(stored("bpBuilt").size() - 6), "19|19|");
    while (gVar::bpBuilt_num < gVar::bpCapacity) gVar::insertBp(1);
    gVar::insertBp(2);
    EXPECT_EQ(gVar::bpBuilt_num, 70);
    // The last place still holds 1, so the extra blueprint was dropped and did not overwrite it.
    EXPECT_EQ(gVar::bpBuilt[69], 1);
}

// ---- stages and line-ups ----

TEST_F(gVarOperationsTest, StagesOpenOneAfterAnother) {
    // Returns the index of the newly opened stage and gives it the passed value: only stage 0 was
    // open, so stage 1 gets 2.
    EXPECT_EQ(gVar::push_stages(2), 1);
    EXPECT_EQ(gVar::stages[1], 2);
    EXPECT_EQ(gVar::getStageSize(), 2);
    EXPECT_EQ(stored("stages"), "0|" + repeated(-1, 59)); // the result screen saves
    gVar::stages.fill(1);
    EXPECT_EQ(gVar::getStageSize(), 60);
    // With all 60 stages open there is none left to open, and the call returns -1.
    EXPECT_EQ(gVar::push_stages(3), -1);
}

TEST_F(gVarOperationsTest, LineUpEditsFollowTheLeaderRule) {
    using Row = gVar::Row<int, 5>;
    // The first hero added becomes the leader in place 0, stored as a negative number: hero 3
    // gives -4. Heroes 5 and 7 follow as 6 and 8.
    for (const int hero : {3, 5, 7}) gVar::array_battle(4, hero, true);
    EXPECT_EQ(gVar::array_list[4], (Row{-4, 6, 8, 0, 0}));
    gVar::array_battle(4, 5, false);
    // Hero 9 takes the place that hero 5 left, ahead of hero 7; the others do not move.
    gVar::array_battle(4, 9, true);
    EXPECT_EQ(gVar::array_list[4], (Row{-4, 10, 8, 0, 0}));
    gVar::array_battle(4, 3, false);
    // With place 0 free the next hero added becomes the leader, so hero 1 is stored there as -2
    // while the others stay.
    gVar::array_battle(4, 1, true);
    EXPECT_EQ(gVar::array_list[4], (Row{-2, 10, 8, 0, 0}));
    EXPECT_EQ(storedOnDisk("array_list4"), "-2|10|8|0|0|");
}

TEST_F(gVarOperationsTest, LineUpEditsThatChangeNothingSaveNothing) {
    using Row = gVar::Row<int, 5>;
    gVar::array_battle(7, 2, true);
    gVar::array_list[0][0] = 9; // in memory only: a save would write it
    // Hero 2 is already in this line-up and hero 8 is not, so neither call has anything to change.
    gVar::array_battle(7, 2, true);
    gVar::array_battle(7, 8, false);
    EXPECT_EQ(gVar::array_list[7], (Row{-3, 0, 0, 0, 0}));
    EXPECT_EQ(stored("array_list0"), "0|0|0|0|0|");
    // Only four places are free. Heroes 0, 1, 3 and 4 fill them and hero 5 is left out.
    for (const int hero : {0, 1, 3, 4, 5}) gVar::array_battle(7, hero, true);
    EXPECT_EQ(gVar::array_list[7], (Row{-3, 1, 2, 4, 5}));
}

TEST_F(gVarOperationsTest, TheArenaLineUpIsSavedWithTheOthers) {
    gVar::array_battle(gVar::arenaLineUp, 0, true);
    EXPECT_EQ(storedOnDisk("array_list60"), "-1|0|0|0|0|");
}

TEST_F(gVarOperationsTest, ChoosingTheShootModeSavesTheWholeState) {
    // Changed only in memory; finding it in the settings afterwards shows that selectMode saves
    // more than its own key.
    gVar::gold = 1234;
    gVar::selectMode(1);
    EXPECT_EQ(gVar::shootMode, 1);
    EXPECT_EQ(storedOnDisk("shootMode"), "1");
    EXPECT_EQ(stored("gold"), "1234");
}

// ---- other ----

TEST_F(gVarOperationsTest, EffectFrameCounts) {
    struct Case {
        const char* name;
        int frames;
    };
    // A name that is not known, or is empty, gives 2 frames.
    for (const Case c : {Case{"fire", 35}, Case{"FT", 15}, Case{"bulletspark", 4}, Case{"bigText", 1},
                         Case{"lightningRed", 6}, Case{"bluebloodmist", 25}, Case{"nothing", 2}, Case{"", 2}}) {
        EXPECT_EQ(gVar::getEffectFrames(c.name), c.frames) << c.name;
    }
    EXPECT_TRUE(gVar::checkEffectArc("pickups"));
    EXPECT_TRUE(gVar::checkEffectArc("radar"));
    EXPECT_FALSE(gVar::checkEffectArc("fire"));
}

TEST_F(gVarOperationsTest, TheDevelopmentFillAddsEveryGunAndPerk) {
    gVar::makeTestData();
    // A level of -1 marks a free slot, so this counts the guns held.
    const int guns = static_cast<int>(std::count_if(gVar::guns_lvl.begin(), gVar::guns_lvl.end(),
                                                    [](int level) { return level != -1; }));
    // The two first-run guns plus one for each row of the gun table. This holds only while the
    // table fits into the 148 slots that are still free.
    EXPECT_EQ(guns, 2 + static_cast<int>(Stats_Guns::itemAr.size()));
    EXPECT_EQ(gVar::perks[0][0], 0);
    EXPECT_EQ(gVar::perks[1][0], 0);
    EXPECT_EQ(storedOnDisk("guns_lvl").substr(0, 2), "1|");
}

} // namespace
