#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "HostFirstRun.h"
#include "HostProcess.h"
#include "HostSaveFile.h"
#include "HostTempDir.h"

namespace {

constexpr int kSeededGold = 20000;
constexpr int kSeededMoney = 500;

// The gun store's lists and the inventory's lists they are bought into.
constexpr std::pair<const char*, const char*> kStoreToInventory[] = {
    {"mall_guns", "guns_id"}, {"mall_guns_lvl", "guns_lvl"}, {"mall_guns_star", "guns_star"}};

// The checked-in scripts that play the home scene's pages, each on a fresh
// data folder: a first run of game-host saves the new player's state, the
// test seeds it with what the script needs, the script plays, and the saved
// file must differ from the seeded one by exactly what the script did.
class HomeScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        seeded = HostFirstRun::seeded(temp, dataDir, kSeededGold, kSeededMoney);
        ASSERT_FALSE(seeded.empty());
    }

    std::string savePath() const { return dataDir + "/UserDefault.xml"; }

    // Saves `seeded` and plays the script on it.
    void play(const std::string& script) {
        HostSaveFile::update(savePath(), seeded);
        ASSERT_EQ(HostSaveFile::differences(seeded, HostSaveFile::read(savePath())), "");
        const HostRun run = runGameHost({"--script", hostFixture(script), "--data", dataDir}, {}, temp.path().string());
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    std::string changesAgainst(const HostSaveFile::Entries& expected) const {
        return HostSaveFile::differences(expected, HostSaveFile::read(savePath()));
    }

    HostTempDir temp;
    const std::string dataDir = temp / "data";
    HostSaveFile::Entries seeded;
};

// Hero 0 starts with the "ARX 160" (level 1, rarity 1) in inventory slot 0
// and its sidearm in slot 1. The seed adds a second ARX 160 (rarity 3) in
// slot 2 and raises hero 0 to level 5, where its first skill pair opens and
// its guns can be upgraded.
TEST_F(HomeScriptTest, TheRosterEquipsSellsUpgradesAndUnlocksAndSavesOnlyThat) {
    const int arx = HostSaveFile::list(seeded.at("guns_id")).at(0);
    HostSaveFile::setInList(seeded, "hero_level", 0, 5);
    HostSaveFile::setInList(seeded, "guns_id", 2, arx);
    HostSaveFile::setInList(seeded, "guns_lvl", 2, 1);
    HostSaveFile::setInList(seeded, "guns_star", 2, 3);
    play("roster.txt");

    HostSaveFile::Entries expected = seeded;
    // Equipped: slot 2 in hero 0's primary hand.
    expected["hero_wp0"] = "2|1|-1|-1|";
    // Sold: the gun it replaced, for 28 gold.
    for (const char* key : {"guns_id", "guns_lvl", "guns_star"}) HostSaveFile::setInList(expected, key, 0, -1);
    // Upgraded: the equipped gun from level 1 to 2, for 350 gold.
    HostSaveFile::setInList(expected, "guns_lvl", 2, 2);
    // Unlocked: the first skill, for 2000 gold; with its partner locked it is the active one.
    expected["hero_skill0"] = "1|-1|-1|-1|-1|-1|";
    expected["gold"] = std::to_string(kSeededGold + 28 - 350 - 2000);
    // The gold spent is counted for the achievements: the upgrade and the skill.
    expected["achieveData"] = "0|0|0|2350|";
    EXPECT_EQ(changesAgainst(expected), "");
}

// With every hero at level 1 a gold pull costs 72 gold, a money pull 30
// money. The shop's first store row is bought for 378 gold; with the 600
// gold the seed says were spent before, that passes the first goal of the
// gold-spent achievement (row 12), whose reward is 10 money.
TEST_F(HomeScriptTest, TheLootBoxShopAndAchievementsSaveExactlyTheCurrencySpentAndTheItemsGained) {
    seeded["achieveData"] = "0|0|0|600|";
    play("loot-box-and-shop.txt");

    HostSaveFile::Entries expected = seeded;
    // The gold pull's attachment lands in the first free place of the attachment list.
    HostSaveFile::setInList(expected, "perks_list_0", 0, 2);
    // The bought gun takes the first free inventory slot, and the store's
    // rows move up over the sold one.
    for (const auto& [store, inventory] : kStoreToInventory) {
        std::vector<int> rows = HostSaveFile::list(seeded.at(store));
        HostSaveFile::setInList(expected, inventory, 2, rows.front());
        rows.erase(rows.begin());
        rows.push_back(-1);
        expected[store] = HostSaveFile::listText(rows);
    }
    expected["achieveAcceptReward"] = "0|0|0|0|0|0|0|0|0|0|0|0|1|0|";
    expected["gold"] = std::to_string(kSeededGold - 72 - 378);
    // The money pull's "poop" gives 10 money back; the achievement 10 more.
    expected["money"] = std::to_string(kSeededMoney - 30 + 10 + 10);
    // Money spent, then gold spent.
    expected["achieveData"] = "0|0|30|1050|";
    EXPECT_EQ(changesAgainst(expected), "");
}

} // namespace
