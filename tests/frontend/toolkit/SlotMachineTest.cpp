/*
 * Tests SlotMachine from the first tick to its closing. open() makes a machine with three given
 * reel keys and puts it on the scene; runTo() then calls update2 by hand, so that sounds, prize
 * and closing can be tied to exact ticks. A winning row stops its reels, announces the result,
 * sets a prize, and one tick later opens a DialogResource whose answer closes the machine. Hero
 * levels and conditions live in gVar globals, so each test sets those it depends on before the
 * machine runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Ref.h"
#include "frontend/toolkit/DialogResource.h"
#include "frontend/toolkit/SlotMachine.h"

namespace {

class SlotMachineTest : public testsupport::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // Seeds the drand48 family with a fixed value, so random draws taken from it repeat from
        // run to run.
        srand48(21);
        setTopLevel(1);
    }

    // Only hero 0 has a record, at that level.
    static void setTopLevel(int level) {
        for (auto& hero : gVar::heroes) hero.reset();
        gVar::heroes[0] = gVar::createHeroInfo(0, level, 0, 100);
    }

    SlotMachine* open(int mode, const std::string& key1, const std::string& key2, const std::string& key3) {
        // The RefPtr keeps the machine alive after it has left the scene, so tests can still ask
        // for its parent, tick and prize. The next open() releases the previous machine.
        machine = SlotMachine::Create(mode, key1, key2, key3);
        EXPECT_NE(machine.get(), nullptr);
        machine->addConfirmListen([this](engine::Node*) { ++closedCalls; });
        // Counted apart from the first listener, to show that a later one is not called.
        machine->addConfirmListen([this](engine::Node*) { ++laterListener; });
        scene->addChild(machine.get(), ZOrder::kDialog);
        clearSounds();
        return machine.get();
    }

    // Runs the machine's ticks up to `last` by hand; answers the sounds of each tick.
    std::map<int, std::vector<std::string>> runTo(int last) {
        std::map<int, std::vector<std::string>> sounds;
        // The tick is read again after each update, so a sound is filed under the tick it was
        // played on. Calling this with a tick already reached does nothing, and the loop ends only
        // if update2 advances the tick.
        while (machine->tick() < last) {
            clearSounds();
            machine->update2(0.02f);
            if (!soundsPlayed().empty()) sounds[machine->tick()] = soundsPlayed();
        }
        return sounds;
    }

    bool machineOnScene() const { return machine->getParent() != nullptr; }

    engine::RefPtr<SlotMachine> machine;
    int closedCalls = 0;
    int laterListener = 0;
};

std::string sound(const std::string& name) { return "sound/" + name + ".mp3"; }

TEST_F(SlotMachineTest, EveryOutcomeRowStopsTheReelsThenAnnouncesGrantsAndClosesOnItsTick) {
    struct Case {
        int mode;
        const char* key;
        const char* shownKey; // reel 1 after mode 0's lowering
        const char* sound;
        int endTick;
        int prizeKind; // -1: none
        int star;
    };
    // Mode 0 lowers the top two keys on reel 1: "kel" becomes "star" and "jxq" becomes "kel". The
    // prize follows the lowered key, so "jxq" gives a 4 star gun in mode 0 and a 5 star gun in
    // mode 1.
    const Case cases[] = {
        {0, "poop", "poop", "S_Fart", 60, SlotItem::kindMoney, 0},
        {0, "money", "money", "S_Buy", 60, SlotItem::kindGold, 0},
        {0, "armor", "armor", "S_Win1", 60, SlotItem::kindPerk, 0},
        {0, "attach", "attach", "S_Win1", 60, SlotItem::kindPerk, 0},
        {0, "gun", "gun", "S_Win1", 60, SlotItem::kindGun, 2},
        {0, "star", "star", "S_Win1", 60, SlotItem::kindGun, 3},
        {0, "kel", "star", "S_Win1", 60, SlotItem::kindGun, 3},
        {0, "jxq", "kel", "S_Win1", 60, SlotItem::kindGun, 4},
        {1, "kel", "kel", "S_Win1", 60, SlotItem::kindGun, 4},
        {1, "jxq", "jxq", "S_Win3", 70, SlotItem::kindGun, 5},
        {1, "feast", "feast", "S_Win1", 70, -1, 0},
        {0, "", "", "S_Error", 60, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        // Reset for each row because closedCalls belongs to the fixture; laterListener is left to
        // add up over the whole table.
        closedCalls = 0;
        open(c.mode, c.key, c.key, c.key);
        EXPECT_EQ(machine->reelKeys()[0], c.shownKey);
        // Only reel 1 is lowered. The others keep the requested key, so the reels may differ
        // although the row still wins.
        EXPECT_EQ(machine->reelKeys()[1], c.key);
        const std::map<int, std::vector<std::string>> sounds = runTo(c.endTick);
        const std::vector<std::string> click = {sound("S_SlotClick")};
        EXPECT_EQ(sounds.at(30), click);
        EXPECT_EQ(sounds.at(35), click);
        // The third reel stops on tick 40, and the sound of the outcome follows its click on the
        // same tick.
        EXPECT_EQ(sounds.at(40), (std::vector<std::string>{sound("S_SlotClick"), sound(c.sound)}));
        // No other tick up to the end tick makes a sound.
        EXPECT_EQ(sounds.size(), 3u);
        EXPECT_EQ(machine->endTick(), c.endTick);
        if (c.prizeKind < 0) {
            EXPECT_FALSE(machine->prize().has_value());
            // Without a prize there is no dialog to wait for, so the machine closes by itself: on
            // tick 71 when the end tick is 70, and on tick 70 when it is 60.
            const int closeTick = c.endTick == 70 && *c.key ? 71 : 70;
            runTo(closeTick - 1);
            EXPECT_TRUE(machineOnScene());
            runTo(closeTick);
            EXPECT_FALSE(machineOnScene());
            EXPECT_EQ(onScene<DialogResource>(), nullptr);
            EXPECT_EQ(closedCalls, 1);
            continue;
        }
        ASSERT_TRUE(machine->prize().has_value());
        EXPECT_EQ(machine->prize()->kind, c.prizeKind);
        EXPECT_EQ(machine->prize()->star, c.star);
        // The prize is settled on the end tick, but its dialog opens on the tick after.
        EXPECT_EQ(onScene<DialogResource>(), nullptr);
        runTo(c.endTick + 1);
        DialogResource* dialog = onScene<DialogResource>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->kind(), c.prizeKind);
        EXPECT_EQ(dialog->key(), machine->prize()->key);
        runTo(c.endTick + 40);
        EXPECT_TRUE(machineOnScene()); // waits for the dialog, which opened once
        int dialogs = 0;
        for (engine::Node* child : scene->getChildren()) dialogs += dynamic_cast<DialogResource*>(child) != nullptr;
        EXPECT_EQ(dialogs, 1);
        // Gold and money are taken with confirm, while guns and perks are sold here. Either answer
        // must close both the dialog and the machine.
        if (c.prizeKind == SlotItem::kindGold || c.prizeKind == SlotItem::kindMoney) dialog->confirm();
        else dialog->sell();
        EXPECT_FALSE(machineOnScene());
        EXPECT_EQ(onScene<DialogResource>(), nullptr);
        EXPECT_EQ(closedCalls, 1);
    }
    // Never reset above, so 0 covers every row of the table.
    EXPECT_EQ(laterListener, 0);
}

TEST_F(SlotMachineTest, PrizeAmountsFollowTheModeAndTheTopLevel) {
    struct Case {
        int topLevel, goldBase;
    };
    for (const Case c : {Case{1, 56}, Case{10, 127}, Case{30, 800}}) {
        setTopLevel(c.topLevel);
        open(0, "money", "money", "money");
        runTo(60);
        EXPECT_EQ(machine->goldBase(), c.goldBase);
        // The prize key holds the amount as text, twice the gold base: 112 at top level 1, 254 at
        // 10 and 1600 at 30.
        EXPECT_EQ(machine->prize()->key, std::to_string(2 * c.goldBase));
        // Removed on tick 60, before the dialog would open on 61, so that nothing is left on the
        // scene for the next round.
        machine->removeFromParent();
    }
    for (int mode : {0, 1}) {
        // The amount is drawn at random, so many pulls are checked against the range of the mode:
        // 1 to 6 in mode 0 and 5 to 12 in mode 1.
        for (int pull = 0; pull < 40; ++pull) {
            open(mode, "poop", "poop", "poop");
            runTo(60);
            const int amount = std::stoi(machine->prize()->key);
            EXPECT_GE(amount, mode == 0 ? 1 : 5);
            EXPECT_LE(amount, mode == 0 ? 6 : 12);
            machine->removeFromParent();
        }
    }
}

TEST_F(SlotMachineTest, PerkPrizesComeFromTheirListsAndGunLevelsStayInRange) {
    setTopLevel(2);
    for (int pull = 0; pull < 30; ++pull) {
        for (const char* key : {"armor", "attach"}) {
            open(1, key, key, key);
            runTo(60);
            const Stats_Perks::List& list = std::string(key) == "armor" ? Stats_Perks::armorAr : Stats_Perks::weapAr;
            const std::string prize = machine->prize()->key;
            EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const Stats_Perks* row) { return row->key == prize; }))
                << prize;
            machine->removeFromParent();
        }
        open(1, "gun", "gun", "gun");
        runTo(60);
        EXPECT_GE(machine->prize()->level, 1);
        // The upper bound is the top hero level set at the start of the test.
        EXPECT_LE(machine->prize()->level, 2);
        EXPECT_EQ(Stats_Guns::getItemOb(machine->prize()->key)->name, machine->prize()->key);
        machine->removeFromParent();
    }
}

TEST_F(SlotMachineTest, ADropGunIsGrantedExactlyForKelAndJxq) {
    const std::string drop = gunOfType(0, 1);
    for (const char* key : {"kel", "jxq"}) {
        open(1, key, key, key);
        machine->setDropGun(drop, 4, 0);
        // A "jxq" row ends ten ticks later than a "kel" row, and its prize is not checked until
        // then.
        runTo(std::string(key) == "jxq" ? 70 : 60);
        ASSERT_TRUE(machine->prize().has_value());
        EXPECT_EQ(machine->prize()->key, drop);
        // The drop gun brings its own stars: a "jxq" row would otherwise give 5.
        EXPECT_EQ(machine->prize()->star, 4);
        EXPECT_EQ(machine->prize()->level, 1); // a level below 1 is stored as 1
        machine->removeFromParent();
    }
    open(1, "star", "star", "star");
    machine->setDropGun(drop, 5, 9);
    runTo(60);
    EXPECT_EQ(machine->prize()->star, 3); // a star gun ignores the drop gun
}

TEST_F(SlotMachineTest, FeastRestsOnlyOwnedHeroesUpToTheCap) {
    gVar::hero_unlock.fill(gVar::heroLocked);
    gVar::hero_status.fill(100);
    gVar::hero_unlock[0] = gVar::heroOwned;
    // Resting adds 50 up to a cap of 400: 380 would reach 430 and stops at 400, while hero 1 goes
    // from 100 to 150. Hero 2, on trial, and hero 3, locked, stay at 100.
    gVar::hero_status[0] = 380;
    gVar::hero_unlock[1] = gVar::heroOwned;
    gVar::hero_unlock[2] = gVar::heroOnTrial;
    open(1, "feast", "feast", "feast");
    runTo(71);
    EXPECT_EQ(gVar::hero_status[0], 400);
    EXPECT_EQ(gVar::hero_status[1], 150);
    EXPECT_EQ(gVar::hero_status[2], 100);
    EXPECT_EQ(gVar::hero_status[3], 100);
    EXPECT_EQ(onScene<DialogResource>(), nullptr);
    EXPECT_FALSE(machineOnScene());
}

TEST_F(SlotMachineTest, TheSchedulerDrivesTheMachineUntilItCloses) {
    // Three different keys win nothing, so the machine can close without an answer to a dialog.
    // Here the scheduler makes the ticks, and the checks allow a range: past the last reel stop at
    // 40, but short of the closing at 70.
    open(0, "", "gun", "star");
    EXPECT_TRUE(machine->isRunning());
    stepSeconds(2.0f);
    EXPECT_GE(machine->tick(), 40);
    EXPECT_LT(machine->tick(), 70);
    EXPECT_TRUE(machineOnScene());
    stepSeconds(2.0f);
    EXPECT_FALSE(machineOnScene());
    EXPECT_EQ(closedCalls, 1);
}

} // namespace
