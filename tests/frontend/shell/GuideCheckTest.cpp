/*
 * Checks which tutorial file is chosen for each place in the game and what the choice changes in
 * the player's state. missionGuide(), battleGuide() and fightGuide() answer a file name, or an
 * empty string for no tutorial, and the first two may also change gold, the line-up or the heroes.
 * The Run hooks put an overlay on the running scene, so their tests open a home scene first and
 * list its overlays afterwards. Player state is global and carries over from one call to the next,
 * so loops over cases set it anew each time. The last test reads the step files themselves.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GuideFixture.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Guns.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "frontend/shell/GuideCheck.h"
#include "frontend/shell/GuideLayer.h"
#include "frontend/shell/HomeScene.h"

namespace {

class GuideCheckTest : public testsupport::GuideFixture {
protected:
    // Overlays on the running scene, by their step files.
    std::vector<std::string> overlayFiles() const {
        std::vector<std::string> files;
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if (auto* layer = dynamic_cast<GuideLayer*>(child)) files.push_back(layer->file());
        return files;
    }

    // Answers the row's own index rather than its place in the list, and -1 for an unknown name.
    static int rowOf(const std::string& name) {
        for (const auto& row : Stats_Guns::itemAr)
            if (row->name == name) return row->index;
        return -1;
    }

    // An AK12 in a free inventory slot; answers the slot.
    static int addAk12(int level = 1) { return gVar::InsertGun(rowOf("AK12"), 0, level); }
};

TEST_F(GuideCheckTest, TheCampaignMapPicksItsFileByStageCount) {
    struct Case {
        int stages;
        int dailyTimes;
        int userId;
        bool upgradedGun;
        bool spareAk12;
        std::string file;
        int goldGranted;
    };
    // With two stages open a spare AK12 decides. With three, an upgraded gun leads to the town
    // file, or to the network file while user_id is 0; without one the player gets 600 gold. With
    // four, daily_times of -1, 0 and 2 give the network, plain and town files. Five stages have no
    // file.
    const Case cases[] = {
        {1, 0, 0, false, false, "guideStage1.xml", 0},
        {2, 0, 0, false, true, "guideStage2.xml", 0},
        {2, 0, 0, false, false, "guideStage2_town.xml", 0},
        {3, 0, 7, true, false, "guideStage3_town.xml", 0},
        {3, 0, 0, true, false, "guideStage3_network.xml", 0},
        {3, 0, 7, false, false, "guideStage3.xml", 600},
        {4, -1, 7, false, false, "guideStage3_network.xml", 0},
        {4, 0, 7, false, false, "guideStage4.xml", 0},
        {4, 2, 7, false, false, "guideStage4_town.xml", 0},
        {5, 0, 7, false, false, "", 0},
    };
    for (const Case& c : cases) {
        // Starts each case from a new player, so a gun added or upgraded for one row can't decide
        // the next.
        gVar::InitFirstGameData();
        openStages(c.stages);
        gVar::daily_times = c.dailyTimes;
        gVar::user_id = c.userId;
        // hero_wp holds inventory slots, so hero 0's primary slot is the index into the gun
        // levels. Level 2 counts as upgraded.
        if (c.upgradedGun) gVar::guns_lvl[static_cast<std::size_t>(gVar::hero_wp[0][0])] = 2;
        if (c.spareAk12) addAk12();
        // Read just before the call, because choosing the file is what grants the gold.
        const int gold = gVar::gold;
        EXPECT_EQ(GuideCheck::missionGuide(), c.file) << c.stages << " " << c.file;
        EXPECT_EQ(gVar::gold - gold, c.goldGranted) << c.file;
    }
}

TEST_F(GuideCheckTest, AnAk12AlreadyCarriedOrInHandIsNoSpare) {
    openStages(2);
    const int slot = addAk12();
    gVar::hero_wp[1][gVar::wpSecondary] = slot;
    EXPECT_EQ(GuideCheck::missionGuide(), "guideStage2_town.xml");
    // Hero 1 gives the gun up before hero 0 takes it, so the second check rests on hero 0 alone.
    gVar::hero_wp[1][gVar::wpSecondary] = -1;
    gVar::hero_wp[0][gVar::wpPrimary] = slot;
    EXPECT_EQ(GuideCheck::missionGuide(), "guideStage2_town.xml");
}

TEST_F(GuideCheckTest, ABadStoredGunSlotIsNoGun) {
    openStages(3);
    gVar::user_id = 7;
    // One negative slot and two large ones: none may be used as an index into the inventory.
    for (int bad : {-5, 150, 9999}) {
        gVar::hero_wp[0][gVar::wpPrimary] = bad;
        // Puts level 2 guns back to 1, so no upgraded gun elsewhere can lead away from
        // guideStage3.xml.
        for (int& level : gVar::guns_lvl) level = level == 2 ? 1 : level;
        EXPECT_EQ(GuideCheck::missionGuide(), "guideStage3.xml") << bad;
    }
    // An id of 100000 matches no row of the gun table. Looking for a spare AK12 must pass over
    // this slot, which leaves the town file.
    gVar::guns_id[0] = 100000;
    gVar::guns_lvl[0] = 2;
    gVar::hero_wp[0][gVar::wpPrimary] = 0;
    openStages(2);
    EXPECT_EQ(GuideCheck::missionGuide(), "guideStage2_town.xml");
}

TEST_F(GuideCheckTest, EachCampaignMapOpeningGrantsGoldUntilAGunIsUpgraded) {
    openStages(3);
    const int gold = gVar::gold;
    GuideCheck::missionGuide();
    GuideCheck::missionGuide();
    // The grant isn't limited to once: two calls give 2 * 600 = 1200.
    EXPECT_EQ(gVar::gold, gold + 1200);
    // An upgraded gun in any slot ends the grants, not just one in hero 0's hands. The id makes
    // slot 19 hold a real gun.
    gVar::guns_lvl[19] = 2;
    gVar::guns_id[19] = 0;
    GuideCheck::missionGuide();
    EXPECT_EQ(gVar::gold, gold + 1200);
}

TEST_F(GuideCheckTest, TheLineUpOnTheFirstStageResetsItsState) {
    openStages(1);
    // Hero 1, the gold and the seats are all set away from what the tutorial expects, so each
    // check below sees a real reset.
    gVar::unlockHero(1);
    gVar::gold = 12345;
    gVar::array_list[0] = {-1, 2, 0, 0, 0};
    EXPECT_EQ(GuideCheck::battleGuide(), "guideStage1_battle.xml");
    EXPECT_EQ(gVar::hero_unlock[1], gVar::heroLocked);
    // Locking the hero again also drops its object, not just the unlock flag.
    EXPECT_EQ(gVar::heroes[1], nullptr);
    EXPECT_EQ(gVar::gold, 600);
    EXPECT_EQ(gVar::array_list[0], (gVar::Row<int, 5>{0, 0, 0, 0, 0}));
}

TEST_F(GuideCheckTest, TheLineUpOnLaterStagesEmptiesTheirRowAndRestsHeroes) {
    struct Case {
        int stages;
        std::string file;
        bool rests;
    };
    const Case cases[] = {{2, "guideStage2_battle.xml", false},
                          {3, "guideStage3_battle.xml", true},
                          {4, "guideStage4_battle.xml", true}};
    for (const Case& c : cases) {
        openStages(c.stages);
        // Filled anew for each case, or the 400 from the three-stage case would still be there for
        // the next.
        gVar::hero_status.fill(100);
        // Each stage has its own line-up row, counted from 0: with three stages open the newest
        // uses row 2.
        const auto row = static_cast<std::size_t>(c.stages - 1);
        gVar::array_list[row] = {-1, 0, 0, 0, 0};
        EXPECT_EQ(GuideCheck::battleGuide(), c.file);
        EXPECT_EQ(gVar::array_list[row][0], 0) << c.file;
        EXPECT_EQ(gVar::hero_status[0], c.rests ? 400 : 100) << c.file;
    }
    // Past the fourth stage the line-up has no tutorial, and the row keeps its -1.
    openStages(5);
    gVar::array_list[4] = {-1, 0, 0, 0, 0};
    EXPECT_EQ(GuideCheck::battleGuide(), "");
    EXPECT_EQ(gVar::array_list[4][0], -1);
}

TEST_F(GuideCheckTest, TheBattlePicksOnlyTheNewestStageOutsideTheStory) {
    struct Case {
        int stages;
        int curStage;
        bool story;
        std::string file;
    };
    // A file is chosen only when curStage is the newest stage, that is stages - 1. {7, 5} replays
    // an older stage and gets none, {5, 4} and {9, 8} are newest stages without a file, and the
    // story flag blocks even {7, 6}.
    const Case cases[] = {
        {1, 0, false, "guideBattle1.xml"}, {4, 3, false, "guideBattle4.xml"}, {7, 6, false, "guideBattle7.xml"},
        {8, 7, false, "guideBattle8.xml"}, {7, 5, false, ""},                 {5, 4, false, ""},
        {7, 6, true, ""},                  {9, 8, false, ""},
    };
    for (const Case& c : cases) {
        openStages(c.stages);
        SD::curStage = c.curStage;
        MatchSettings::campaign = c.story;
        EXPECT_EQ(GuideCheck::fightGuide(), c.file) << c.stages << " " << c.curStage;
    }
    // A static setting, so it is put back for the tests that follow.
    MatchSettings::campaign = false;
}

TEST_F(GuideCheckTest, WithTheReleaseFlagOffOnlyTheArenaHookPlays) {
    gVar::release = 0;
    openStages(1);
    HomeScene* home = HomeScene::Create(HomeScene::rosterPage);
    director->replaceScene(home);
    step();
    const int gold = gVar::gold;
    GuideCheck::RunMission();
    GuideCheck::RunBattle();
    // RunChat() also needs a server id. Giving one here leaves the release flag as the only thing
    // that can stop it.
    gVar::user_id = 7;
    GuideCheck::RunChat();
    EXPECT_TRUE(overlayFiles().empty());
    EXPECT_EQ(gVar::gold, gold);
    // The arena hook opens its overlay even with the flag at 0.
    GuideCheck::RunPK();
    EXPECT_EQ(overlayFiles(), std::vector<std::string>{"guideStage_pk.xml"});
    gVar::release = 1;
}

TEST_F(GuideCheckTest, TheArenaAndChatHooksPlayOncePerPlayer) {
    // The roster page opens no overlay of its own, so the list at the end holds only what the
    // hooks add.
    HomeScene* home = HomeScene::Create(HomeScene::rosterPage);
    director->replaceScene(home);
    step();
    GuideCheck::RunPK();
    GuideCheck::RunPK();
    EXPECT_EQ(gVar::guide_story[8], 1);
    // Nine entries of two characters make 18, so the text ends with entry 8, the arena's.
    EXPECT_EQ(storedOnDisk("guide_story").substr(0, 18), "0|0|0|0|0|0|0|0|1|");
    GuideCheck::RunChat();
    EXPECT_EQ(gVar::guide_story[4], 0) << "no server id";
    gVar::user_id = 7;
    GuideCheck::RunChat();
    GuideCheck::RunChat();
    EXPECT_EQ(gVar::guide_story[4], 1);
    // Five calls leave two overlays: the repeats and the chat call without an id add nothing.
    EXPECT_EQ(overlayFiles(), (std::vector<std::string>{"guideStage_pk.xml", "guideStage3_chatScene.xml"}));
}

TEST_F(GuideCheckTest, TheHomeSceneRunsTheHooksOnItsPages) {
    openStages(1);
    HomeScene* home = HomeScene::Create(HomeScene::campaignPage);
    director->replaceScene(home);
    step();
    EXPECT_EQ(overlayFiles(), std::vector<std::string>{"guideStage1.xml"});
    home->switchPage(HomeScene::lineUpPage);
    step();
    // Switching pages leaves the first overlay up, and the new one comes after it.
    EXPECT_EQ(overlayFiles(), (std::vector<std::string>{"guideStage1.xml", "guideStage1_battle.xml"}));
    EXPECT_EQ(gVar::gold, 600);
}

// Every step file the hooks open: its steps complete for their kind, known
// actions only, and the dialog actions after the step that opens their dialog.
// Every action is used somewhere: the chat board, say, opens only from a step.
TEST_F(GuideCheckTest, TheStepFilesAreWhole) {
    const std::vector<std::string> files{
        "guideStage1.xml",         "guideStage1_battle.xml", "guideStage2.xml",          "guideStage2_town.xml",
        "guideStage2_battle.xml",  "guideStage3.xml",        "guideStage3_town.xml",     "guideStage3_network.xml",
        "guideStage3_battle.xml",  "guideStage4.xml",        "guideStage4_town.xml",     "guideStage4_battle.xml",
        "guideStage_pk.xml",       "guideStage3_chatScene.xml", "guideBattle1.xml",      "guideBattle2.xml",
        "guideBattle3.xml",        "guideBattle4.xml",       "guideBattle7.xml",         "guideBattle8.xml"};
    const std::vector<std::string> known{"",           "act_battle1",   "act_unlockgirl", "act_uparray1",
                                         "act_uparray2", "act_returnTown", "act_fight",     "act_hero",
                                         "act_gun",    "act_replace",   "act_bagSeleGun", "act_strlen",
                                         "act_closeWp", "act_clickDaily", "act_acceptDaily", "act_closeDaily",
                                         "act_chat"};
    // Starts with the empty action, so the comparison at the end doesn't demand a hand step
    // without one.
    std::set<std::string> used{""};
    // Dialog actions and the action that opens their dialog.
    const std::vector<std::pair<std::string, std::string>> needs{
        {"act_bagSeleGun", "act_replace"}, {"act_strlen", "act_gun"},          {"act_closeWp", "act_gun"},
        {"act_replace", "act_gun"},        {"act_acceptDaily", "act_clickDaily"}, {"act_closeDaily", "act_clickDaily"}};
    for (const std::string& file : files) {
        const engine::ValueMap steps = engine::FileUtils::getInstance()->getValueMapFromFile("conf/" + file);
        // A missing key fails the test but answers an empty string, so text checks can go on.
        // Where a number is expected, std::stoi throws on that string, which ends the test as a
        // failure.
        const auto get = [&](const std::string& key) {
            const auto found = steps.find(key);
            EXPECT_NE(found, steps.end()) << file << " " << key;
            return found == steps.end() ? std::string() : found->second.asString();
        };
        const int count = std::stoi(get("step_count"));
        EXPECT_GE(count, 1) << file;
        // Starts empty for each file, so a dialog has to be opened within the same file that uses
        // it, while used gathers over all files.
        std::vector<std::string> actions;
        for (int n = 1; n <= count; ++n) {
            const std::string p = "step" + std::to_string(n);
            // Read before the kind of step is known, so head steps need the key too, though its
            // range is checked only for hand steps.
            const int direct = std::stoi(get(p + "_direct"));
            if (get(p + "_type") == "0") {
                EXPECT_FALSE(get(p + "_head").empty()) << file << " " << p;
                EXPECT_FALSE(get(p + "_word").empty()) << file << " " << p;
                continue;
            }
            // The numbers are thrown away; the conversion is there to fail on text that is no
            // number.
            for (const char* key : {"_x", "_y", "_width", "_height"}) std::stoi(get(p + key));
            get(p + "_reference");
            EXPECT_TRUE(direct >= 0 && direct <= 3) << file << " " << p;
            const std::string action = get(p + "_action");
            EXPECT_NE(std::find(known.begin(), known.end(), action), known.end()) << file << " " << action;
            for (const auto& [dialogAction, opener] : needs) {
                if (action != dialogAction) continue;
                // Only earlier actions are in the list, as the current one is added after this
                // loop. The rules chain: act_bagSeleGun needs act_replace before it, which in turn
                // needs act_gun.
                EXPECT_NE(std::find(actions.begin(), actions.end(), opener), actions.end()) << file << " " << action;
            }
            actions.push_back(action);
            used.insert(action);
        }
    }
    // Unknown actions were reported above, so a difference here otherwise means a known action
    // that no file uses.
    EXPECT_EQ(used, std::set<std::string>(known.begin(), known.end()));
}

} // namespace
