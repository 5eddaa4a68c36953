/*
 * Exercises the line-up page from building its cards to starting a fight or uploading an arena
 * line-up. Tests write the global state first (unlocked heroes, currency, line-up rows), then open
 * a page, which reads that state, and finally check the cards, the row, the stored text and any
 * toast. In a row, 0 is an empty slot, n stands for hero n - 1, and a negative entry marks the
 * captain. The order matters: unlocks and rows have to be in place before the page opens, because
 * opening it already sorts the cards and repairs the row.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "WordText.h"
#include "battle/FightLoading.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Missions.h"
#include "engine/InputInjector.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

// Runs after the base fixture's own set-up with five stages open, so stage 1, which many tests
// use, is available.
class PageBattleTest : public testsupport::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        openStages(5);
    }

    // A stage whose line-up limit is `limit`.
    static int stageWithLimit(int limit) {
        // The limit is looked up in the mission table rather than tied to a fixed stage number.
        // The result can be -1, so callers assert it before using it as an index: row() casts to
        // std::size_t, which would turn -1 into a huge index.
        for (int stage = 0; stage < gVar::stageCount; ++stage)
            if (Stats_Missions::getItemAt(stage)->allies == limit) return stage;
        return -1;
    }

    // Sets the current stage before creating the page and adds the page to whichever scene is
    // running, so it also works after a scene change. It steps until the cards exist, because
    // clicks before that are ignored. The 60-frame bound keeps a page that never finishes from
    // hanging the test.
    PageBattle* openPage(int stage, int mode = PageBattle::campaignMode) {
        SD::curStage = stage;
        PageBattle* page = PageBattle::Create(mode);
        director->getRunningScene()->addChild(page);
        for (int frame = 0; frame < 60 && !page->isLoaded(); ++frame) step();
        return page;
    }

    // Finds a card by its hero, since the position depends on the hero's state. Tests call it
    // again for each click instead of keeping an index that a change to the line-up could make
    // stale.
    static int cardOf(const PageBattle& page, int hero) {
        for (int n = 0; n < PageBattle::cardCount; ++n)
            if (page.card(n).hero == hero) return n;
        return -1;
    }

    ToastNode* toast() const { return onRunningScene<ToastNode>(); }

    // Returns a reference, so assigning to row(stage) edits the live line-up and later reads see
    // what the page wrote. It changes memory only; the stored copy is checked through
    // storedOnDisk.
    static auto& row(int stage) { return gVar::array_list[static_cast<std::size_t>(stage)]; }
};

TEST_F(PageBattleTest, AllTwelveCardsAreBuiltOnePerCallBeforeClicksCount) {
    SD::curStage = 1;
    PageBattle* page = PageBattle::Create(PageBattle::campaignMode);
    scene->addChild(page);
    // Clicks straight after creation, before any frame has run, to show that the page drops input
    // while it is still building.
    page->click(0);
    EXPECT_EQ(page->lineUpCount(), 0); // not loaded yet
    int frames = 0;
    while (!page->isLoaded() && frames < 60) {
        step();
        ++frames;
    }
    EXPECT_GE(frames, 12); // one card per call after the first
    page->click(0);
    EXPECT_EQ(page->lineUpCount(), 1);
}

TEST_F(PageBattleTest, CardsRunCaptainMembersFreeThenLocked) {
    gVar::unlockHero(1);
    gVar::unlockHero(2);
    gVar::tryHero(4);
    // Hero 2 is a plain member in slot 0 and hero 1 is the captain in slot 2. The captain still
    // has to come first on the page, so the card order cannot simply follow the slots.
    row(1) = {3, 0, -2, 0, 0};
    PageBattle* page = openPage(1);
    EXPECT_EQ(page->card(0).hero, 1);
    EXPECT_EQ(page->card(0).state, PageBattle::captain);
    EXPECT_EQ(page->card(1).hero, 2);
    EXPECT_EQ(page->card(1).state, PageBattle::inLineUp);
    EXPECT_EQ(page->card(2).hero, 0);
    EXPECT_EQ(page->card(2).state, PageBattle::free);
    // Hero 4 is only on trial, yet counts as free just like hero 0 and comes before the locked
    // heroes.
    EXPECT_EQ(page->card(3).hero, 4);
    EXPECT_EQ(page->card(3).state, PageBattle::free);
    EXPECT_EQ(page->card(4).state, PageBattle::locked);
    EXPECT_EQ(page->lineUpCount(), 2);
    for (int n = 0; n < PageBattle::cardCount; ++n) EXPECT_NE(page->card(n).figure, nullptr) << n;
}

TEST_F(PageBattleTest, ALockedCaptainIsDroppedAndTheRowSaved) {
    gVar::unlockHero(2);
    row(1) = {-6, 3, 0, 0, 0}; // hero 5 is locked
    PageBattle* page = openPage(1);
    EXPECT_EQ(page->card(0).hero, 2);
    EXPECT_EQ(page->card(0).state, PageBattle::inLineUp);
    // The locked hero's slot is emptied in place: hero 2 stays in slot 1 as an ordinary member.
    // Dropping a locked captain on opening promotes nobody, unlike removing a captain by a click.
    EXPECT_EQ(row(1)[0], 0);
    EXPECT_EQ(storedOnDisk("array_list1"), "0|3|0|0|0|");
    for (int n = 0; n < PageBattle::cardCount; ++n) EXPECT_NE(page->card(n).state, PageBattle::captain);
}

TEST_F(PageBattleTest, AddingToAnEmptyRowMakesACaptainAndRemovingHimPromotesTheNextSaved) {
    const int stage = stageWithLimit(3);
    ASSERT_GE(stage, 0);
    gVar::unlockHero(1);
    gVar::unlockHero(2);
    row(stage) = {0, 0, 0, 0, 0};
    PageBattle* page = openPage(stage);
    page->click(cardOf(*page, 0));
    // Hero 0 is stored as -1: his number plus one, negated because the first hero added becomes
    // captain.
    EXPECT_EQ(row(stage)[0], -1);
    EXPECT_EQ(page->card(cardOf(*page, 0)).state, PageBattle::captain);
    page->click(cardOf(*page, 1));
    page->click(cardOf(*page, 2));
    EXPECT_EQ(page->lineUpCount(), 3);
    // The row is {-1, 2, 3, 0, 0} at this point. Removing hero 0 clears slot 0, and the next
    // filled slot changes from 2 to -2 without the entries moving up.
    page->click(cardOf(*page, 0));
    EXPECT_EQ(page->card(cardOf(*page, 0)).state, PageBattle::free);
    EXPECT_EQ(page->card(cardOf(*page, 1)).state, PageBattle::captain);
    EXPECT_EQ(row(stage)[1], -2);
    EXPECT_EQ(storedOnDisk("array_list" + std::to_string(stage)), "0|-2|3|0|0|");
    EXPECT_EQ(page->lineUpCount(), 2);
}

TEST_F(PageBattleTest, AFullLineUpRefusesAnotherHero) {
    const int stage = stageWithLimit(1);
    ASSERT_GE(stage, 0);
    gVar::unlockHero(1);
    // One captain already fills a limit of 1, so the next click has to be refused with a toast and
    // leave the count at 1.
    row(stage) = {-1, 0, 0, 0, 0};
    PageBattle* page = openPage(stage);
    page->click(cardOf(*page, 1));
    ASSERT_NE(toast(), nullptr);
    EXPECT_EQ(toast()->getText(), testsupport::wordText("inbattle_hero_full"));
    EXPECT_EQ(page->lineUpCount(), 1);
}

TEST_F(PageBattleTest, BuyingAHeroNeedsTheWholePriceAndHeroSixIsForTomorrow) {
    PageBattle* page = openPage(1);
    // One gold short is the closest failing amount; the exact price further down is the closest
    // passing one and has to leave 0 gold. Together they fix the comparison at the boundary.
    gVar::gold = gVar::def_hero_unlockNum[1] - 1;
    page->click(cardOf(*page, 1));
    EXPECT_EQ(gVar::hero_unlock[1], gVar::heroLocked);
    EXPECT_EQ(toast()->getText(), testsupport::wordText("lackresource"));
    gVar::gold = gVar::def_hero_unlockNum[1];
    page->click(cardOf(*page, 1));
    EXPECT_EQ(gVar::hero_unlock[1], gVar::heroOwned);
    EXPECT_EQ(gVar::gold, 0);
    EXPECT_EQ(page->card(cardOf(*page, 1)).state, PageBattle::free);
    // With plenty of money the click on hero 6 must still neither unlock him nor charge anything,
    // so the refusal is not about the price.
    gVar::money = 100000;
    page->click(cardOf(*page, 6));
    EXPECT_EQ(gVar::hero_unlock[6], gVar::heroLocked);
    EXPECT_EQ(gVar::money, 100000);
}

TEST_F(PageBattleTest, StartNeedsOneHeroAloneOrTwoOtherwise) {
    struct Case {
        int limit;
        std::vector<int> entries;
        bool starts;
        const char* refusal;
    };
    // Hero 1 has to be owned for the entry 2 in the third case to survive opening the page; a
    // locked hero would be dropped and leave one hero instead of two.
    gVar::unlockHero(1);
    for (const Case& c : {Case{1, {-1, 0, 0, 0, 0}, true, ""}, Case{3, {-1, 0, 0, 0, 0}, false, "inbattle_no_hero2"},
                          Case{3, {-1, 2, 0, 0, 0}, true, ""}, Case{1, {0, 0, 0, 0, 0}, false, "inbattle_no_hero"}}) {
        const int stage = stageWithLimit(c.limit);
        ASSERT_GE(stage, 0);
        std::copy(c.entries.begin(), c.entries.end(), row(stage).begin());
        // Gives every case a fresh running scene. Otherwise a FightLoading scene or a toast from
        // the case before could be found and mistaken for the result of this one.
        director->replaceScene(engine::Scene::create());
        step();
        PageBattle* page = openPage(stage);
        page->startFight();
        step();
        const bool loading = dynamic_cast<FightLoading*>(director->getRunningScene()) != nullptr;
        EXPECT_EQ(loading, c.starts) << c.limit;
        if (!c.starts) {
            ASSERT_NE(toast(), nullptr);
            EXPECT_EQ(toast()->getText(), testsupport::wordText(c.refusal)) << c.limit;
        }
    }
}

// The opening story leaves the story flag set; the line-up's battle is the stage's.
TEST_F(PageBattleTest, OpeningTheLineUpLeavesTheStoryMapBehind) {
    MatchSettings::campaign = true;
    SD::curStage = 0;
    EXPECT_EQ(FightLoading::mapOfCurrentStage().assetName, "guide");
    openPage(0);
    EXPECT_FALSE(MatchSettings::campaign);
    EXPECT_EQ(FightLoading::mapOfCurrentStage().assetName,
              Stats_Maps::getMap(Stats_Missions::getItemAt(0)->map)->assetName);
}

TEST_F(PageBattleTest, TheUploadRecordHasTwentySixCharactersOfTwoCharacterFields) {
    gVar::unlockHero(3);
    gVar::hero_level[3] = 12;
    const int gunA = gVar::InsertGun(5, 2, 12);
    const int gunB = gVar::InsertGun(20, 1, 3);
    // The two gun slots hold the indexes InsertGun returned, not gun ids, so the record has to
    // look up the id, level and star behind each index.
    gVar::hero_wp[3] = {gunA, gunB, -1, 0};
    gVar::perks[1][0] = 4;
    gVar::hero_skill[3] = {1, 0, 0, 1, 0, 0};
    const std::string record = PageBattle::heroRecord(3);
    EXPECT_EQ(record.size(), 26u);
    // Splits into 03 12 for hero and level, 05 12 02 and 20 03 01 for the guns as id, level and
    // star, then 00 01 -1 -1 04. An empty field is written as -1, also two characters, so thirteen
    // fields give 26.
    EXPECT_EQ(record, "03120512022003010001-1-104");
}

TEST_F(PageBattleTest, AnEmptyGunSlotUploadsTheClassDefaultGun) {
    // Covers both ways a slot can be empty: -1, and an index that points at no gun.
    gVar::hero_wp[0] = {-1, 149, -1, -1}; // 149 holds no gun
    const auto primary = Stats_Classes::getDefaultWeapon(gVar::def_hero_cls[0], "primary");
    const auto secondary = Stats_Classes::getDefaultWeapon(gVar::def_hero_cls[0], "secondary");
    const auto two = [](int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
    const std::string record = PageBattle::heroRecord(0);
    // Offset 4 skips the hero and level fields. A default gun is sent with level 01 and star 00.
    EXPECT_EQ(record.substr(4, 6), two(Stats_Guns::getItemOb(primary->name)->index) + "0100");
    EXPECT_EQ(record.substr(10, 6), two(Stats_Guns::getItemOb(secondary->name)->index) + "0100");
    EXPECT_EQ(record.substr(16), "-1-1-1-1-1");
}

TEST_F(PageBattleTest, TheArenaUploadNumbersFilledSlotsInOrder) {
    for (int h = 1; h < 4; ++h) gVar::unlockHero(h);
    gVar::user_id = 9;
    // Slot 1 is empty between filled slots. The query must still number the heroes array1 to
    // array3 without a gap, and the captain's minus sign must not change which hero is sent.
    row(gVar::arenaLineUp) = {-2, 0, 3, 4, 0};
    const std::string query = PageBattle::uploadQuery("&name=mz");
    EXPECT_EQ(query, "type=3&user_id=9&name=mz&array1=" + PageBattle::heroRecord(1) +
                         "&array2=" + PageBattle::heroRecord(2) + "&array3=" + PageBattle::heroRecord(3));
    // Works without an open page and sends the same text as the query built above, including its
    // name part.
    PageBattle::silenceSavePKArray();
    const std::vector<HttpNode*> nodes = requestNodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_TRUE(nodes[0]->isSilent());
    EXPECT_EQ(nodes[0]->getQuery(), query);
}

TEST_F(PageBattleTest, ArenaUploadsNeedThreeToFiveHeroes) {
    gVar::unlockHero(1);
    row(gVar::arenaLineUp) = {-1, 2, 0, 0, 0};
    // Two heroes are one too few. The background upload gives up without a request, while the same
    // line-up saved from the page also tells the player why.
    PageBattle::silenceSavePKArray();
    EXPECT_TRUE(requestNodes().empty());
    PageBattle* page = openPage(gVar::arenaLineUp, PageBattle::arenaMode);
    page->PKSaveArray();
    EXPECT_TRUE(requestNodes().empty());
    EXPECT_EQ(toast()->getText(), testsupport::wordText("PKlackHero"));
}

TEST_F(PageBattleTest, ANamedUploadIsNotSilentAndCarriesAnEncodedName) {
    for (int h = 1; h < 3; ++h) gVar::unlockHero(h);
    row(gVar::arenaLineUp) = {-1, 2, 3, 0, 0};
    PageBattle* page = openPage(gVar::arenaLineUp, PageBattle::arenaMode);
    page->PKSaveArray();
    const std::vector<HttpNode*> nodes = requestNodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_FALSE(nodes[0]->isSilent());
    const std::string& query = nodes[0]->getQuery();
    // Position 0 pins the start of the query, not just its presence. Three filled slots give
    // array3 but no array4.
    EXPECT_EQ(query.find("type=3&user_id=0&name="), 0u);
    EXPECT_NE(query.find("&array3="), std::string::npos);
    EXPECT_EQ(query.find("&array4="), std::string::npos);
}

TEST_F(PageBattleTest, WithAdsOffNoCardShowsAnUpperButton) {
    gVar::tryHero(2);
    for (const int ads : {0, 1}) {
        // The flag is set before the page is built, and each round gets a new scene so that its
        // page is built under its own setting.
        gVar::supportAdver = ads;
        director->replaceScene(engine::Scene::create());
        step();
        PageBattle* page = openPage(1);
        int shown = 0;
        for (int n = 0; n < PageBattle::cardCount; ++n) shown += page->card(n).upper->isVisible() ? 1 : 0;
        if (ads == 0) {
            EXPECT_EQ(shown, 0);
        } else {
            EXPECT_GT(shown, 0);
        }
    }
}

TEST_F(PageBattleTest, ATapOnACardAddsTheHero) {
    PageBattle* page = openPage(1);
    // Goes through real input on the button rather than calling click(), so it also covers the
    // wiring from button to page. The step afterwards lets the tap be handled.
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(page->card(0).button));
    step();
    EXPECT_EQ(page->lineUpCount(), 1);
}

} // namespace
