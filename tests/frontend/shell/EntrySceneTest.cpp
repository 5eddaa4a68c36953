/*
 * Boots the entry scene from emptied tables and checks the ad-flag request, the order of loading
 * and the handover to the login. The fixture clears the shared state, sets the server's reply and
 * collects Info log lines, which bootLines() filters to show what was loaded and when. Loading
 * starts on the 60th step, so the tests count frames exactly. The parameterised tests at the end
 * call two static functions of the scene and need neither fixture nor server.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/GameServerStub.h"
#include "core/HttpNode.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/Log.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "frontend/shell/EntryScene.h"
#include "frontend/shell/LoginScene.h"
#include "frontend/shell/VideoAdcene.h"

namespace {

// The entry scene on a process that has just started: no content tables,
// no run-time data, no stored settings, the generator at its first draw,
// and a game server that answers the ad-flag request with "1".
class EntryBootTest : public testsupport::GameServerFixture {
protected:
    // The tables are process-wide and may be full from an earlier test, which would hide a table
    // the scene fails to build. The ad flag starts at 0 so that a later 1 can come only from the
    // reply.
    void SetUp() override {
        GameServerFixture::SetUp();
        savedRelease_ = gVar::release;
        gVar::release = 1;
        gVar::supportAdver = 0;
        Stats_Guns::itemAr.clear();
        Stats_Classes::itemAr.clear();
        Stats_Maps::clear();
        Stats_Missions::clear();
        SD::bpClasses.clear();
        SD::randRarity.clear();
        SD::randAiRarity.clear();
        SD::randStoreRarity.clear();
        SD::randHighRarity.clear();
        testsupport::resetToProcessStartDraws();
        server.setReply("1");
        // The lock is shared with bootLines(), so a line logged on another thread can't disturb a
        // read of the list.
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            std::lock_guard lock(linesMutex_);
            if (level == engine::LogLevel::Info) lines_.push_back(line);
        });
    }

    // The release flag is a global that outlives the fixture, so the next test must find it as it
    // was.
    void TearDown() override {
        gVar::release = savedRelease_;
        GameServerFixture::TearDown();
    }

    // Copies the lines that start with one of the two prefixes, in the order they were logged.
    // rfind with position 0 can match only at the start, so a prefix in mid-line doesn't count.
    std::vector<std::string> bootLines() const {
        std::lock_guard lock(linesMutex_);
        std::vector<std::string> boot;
        for (const std::string& line : lines_) {
            if (line.rfind("entry: ", 0) == 0 || line.rfind("gVar: ", 0) == 0) boot.push_back(line);
        }
        return boot;
    }

    // As a member it exists before SetUp() runs and goes only after TearDown(), so it spans the
    // whole test.
    testsupport::PlayerStateScope state;

private:
    int savedRelease_ = 1;
    // Mutable because the const bootLines() has to lock it.
    mutable std::mutex linesMutex_;
    std::vector<std::string> lines_;
};

TEST_F(EntryBootTest, AsksForTheAdFlagAndStoresTheReply) {
    EntryScene* entry = EntryScene::create();
    scene->addChild(entry);
    HttpNode* request = nullptr;
    // The request is found as a child of the entry scene, by its type.
    for (engine::Node* child : entry->getChildren()) {
        if (auto* node = dynamic_cast<HttpNode*>(child)) request = node;
    }
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->isSilent());
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/serv/ad.php?channel=windows"});
    // The server has been asked by now, but the flag stays 0 until deliverOne() hands the reply to
    // the scene.
    EXPECT_EQ(gVar::supportAdver, 0);
    ASSERT_TRUE(deliverOne());
    EXPECT_EQ(gVar::supportAdver, 1);
}

TEST_F(EntryBootTest, OneSecondLaterLoadsInTheBootOrder) {
    scene->addChild(EntryScene::create());
    // One second is 60 steps: after 59 nothing is built or logged, and the next step does the
    // whole load.
    step(59);
    EXPECT_TRUE(Stats_Guns::itemAr.empty());
    EXPECT_TRUE(bootLines().empty());
    step(1);
    const std::vector<std::string> expected{
        "entry: login skeleton",
        "entry: Adver::adverAccessControl",
        "entry: SD::Init",
        "entry: content tables",
        "entry: built Stats_Misc",
        "entry: built Stats_Guns, 66 rows",
        "entry: built Stats_Maps, 14 rows",
        "entry: built Stats_Perks, 109 rows",
        "entry: built Stats_Info, 32 rows",
        "entry: built Stats_Classes, 9 rows",
        "entry: built Stats_Missions, 61 rows",
        "entry: SH::Init",
        "entry: gVar::Init",
        "gVar: first run, new player state saved",
        "entry: battle sprite sheets",
        "entry: fighter skeletons",
        "entry: gun part sheets",
        "entry: perk icons",
        "entry: shared game data ready",
    };
    // Comparing the whole list catches a missing, extra or swapped stage as well as a changed row
    // count.
    EXPECT_EQ(bootLines(), expected);

    // The challenge squads draw their gun rarities from the run-time data,
    // so these guns show that it came first, on the process's first draws.
    const UnitInfo& first = *Stats_Missions::chalAr.at(0)->squad.at(0);
    EXPECT_EQ(first.name, "Ash Varga");
    ASSERT_NE(first.primary, nullptr);
    EXPECT_EQ(first.primary->name, "XMG");
    EXPECT_EQ(first.primary->rarity, 2);
    EXPECT_EQ(first.secondary->name, "UMP 45");
    EXPECT_EQ(first.secondary->rarity, 4);

    // The first-run state is built on the tables and saved.
    EXPECT_TRUE(gVar::is_first_login);
    ASSERT_NE(gVar::heroes[0], nullptr);
    EXPECT_NE(gVar::heroes[0]->primary, nullptr);
    EXPECT_FALSE(testsupport::PlayerStateScope::storedOnDisk("firsttime").empty());
}

TEST_F(EntryBootTest, LoadsTheSharedSkeletonsAndHandsOverThroughTheVideoSceneToTheLogin) {
    useGeneratedAssets();
    std::vector<std::string> scenes;
    // Names each incoming scene by its type, in order of arrival. The listener holds a reference
    // to the local list, so it has to be removed before the test returns.
    director->setSceneChangeListener([&scenes](engine::Scene*, engine::Scene* next) {
        if (dynamic_cast<VideoAdcene*>(next)) scenes.push_back("VideoAdcene");
        else if (dynamic_cast<LoginScene*>(next)) scenes.push_back("LoginScene");
        else scenes.push_back("other");
    });
    scene->addChild(EntryScene::create());
    step(60);
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    for (const char* name : {"UnitMC", "arm2", "arm1", "UnitMCMeu", "gun1", "gun"})
        EXPECT_NE(factory->getSkeletonData(name), nullptr) << name;
    // The load itself changes no scene. The video scene comes one step later and the login scene
    // one step after that.
    EXPECT_TRUE(scenes.empty());
    step();
    EXPECT_EQ(scenes, std::vector<std::string>{"VideoAdcene"});
    step();
    EXPECT_EQ(scenes, (std::vector<std::string>{"VideoAdcene", "LoginScene"}));
    EXPECT_EQ(gVar::runningScene, "LoginScene");
    // Reached even when a check above fails, since EXPECT macros don't leave the test.
    director->setSceneChangeListener(nullptr);
}

} // namespace

namespace {

struct SplashCase {
    const char* channel;
    const char* splash;
};

class EntrySplashTest : public ::testing::TestWithParam<SplashCase> {};

TEST_P(EntrySplashTest, ListedChannelsHaveTheirOwnSplash) {
    EXPECT_EQ(EntryScene::splashFor(GetParam().channel), GetParam().splash);
}

// The channel must match exactly: "Pemvak" with a capital falls back to self.jpg, as do "windows"
// and the empty channel.
INSTANTIATE_TEST_SUITE_P(Channels, EntrySplashTest,
                         ::testing::Values(SplashCase{"velmora", "third/velmora.jpg"},
                                           SplashCase{"pemvak", "third/pemvak.jpg"},
                                           SplashCase{"windows", "third/self.jpg"},
                                           SplashCase{"Pemvak", "third/self.jpg"},
                                           SplashCase{"", "third/self.jpg"}));

struct AdFlagCase {
    const char* reply;
    int flag;
};

class EntryAdFlagTest : public ::testing::TestWithParam<AdFlagCase> {};

TEST_P(EntryAdFlagTest, OnlyTheFirstCharacterCountsAndIsCappedAtOne) {
    EXPECT_EQ(EntryScene::adFlagFromReply(GetParam().reply), GetParam().flag);
}

// "7x" reads 7 and is capped to 1, and "10" gives 1 from its first character alone. A letter or an
// empty reply gives 0.
INSTANTIATE_TEST_SUITE_P(Replies, EntryAdFlagTest,
                         ::testing::Values(AdFlagCase{"7x", 1}, AdFlagCase{"0", 0}, AdFlagCase{"a", 0},
                                           AdFlagCase{"1", 1}, AdFlagCase{"10", 1}, AdFlagCase{"", 0}));

} // namespace
