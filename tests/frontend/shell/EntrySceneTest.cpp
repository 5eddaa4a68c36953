#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Info.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Missions.h"
#include "content/Stats_Perks.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "frontend/shell/EntryScene.h"

namespace {

class EntrySceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useGameAssets();
    }
};

TEST_F(EntrySceneTest, BuildsTheContentTablesOneSecondAfterEntering) {
    Stats_Guns::itemAr.clear();
    Stats_Classes::itemAr.clear();
    scene->addChild(EntryScene::create());
    step(59);
    EXPECT_TRUE(Stats_Guns::itemAr.empty());
    step(1);
    EXPECT_EQ(Stats_Guns::itemAr.size(), 66u);
    EXPECT_EQ(Stats_Maps::itemAr.size(), 14u);
    EXPECT_EQ(Stats_Classes::itemAr.size(), 9u);
    EXPECT_FALSE(Stats_Perks::itemAr.empty());
    EXPECT_FALSE(Stats_Info::itemOb.empty());
    EXPECT_EQ(Stats_Missions::itemAr.size(), 61u);
}

TEST_F(EntrySceneTest, BuildsTheContentTablesInTheirFixedOrder) {
    std::vector<std::string> built;
    engine::Log::setSink([&built](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Info && text.rfind("entry: built ", 0) == 0) built.push_back(text);
    });
    EntryScene::buildContentTables();
    engine::Log::resetSink();
    const std::vector<std::string> expected{
        "entry: built Stats_Misc",
        "entry: built Stats_Guns, 66 rows",
        "entry: built Stats_Maps, 14 rows",
        "entry: built Stats_Perks, 109 rows",
        "entry: built Stats_Info, 32 rows",
        "entry: built Stats_Classes, 9 rows",
        "entry: built Stats_Missions, 61 rows",
    };
    EXPECT_EQ(built, expected);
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

INSTANTIATE_TEST_SUITE_P(Replies, EntryAdFlagTest,
                         ::testing::Values(AdFlagCase{"7x", 1}, AdFlagCase{"0", 0}, AdFlagCase{"a", 0},
                                           AdFlagCase{"1", 1}, AdFlagCase{"10", 1}, AdFlagCase{"", 0}));

} // namespace
