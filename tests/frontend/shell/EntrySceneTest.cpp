#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Info.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Perks.h"
#include "engine/FileUtils.h"
#include "frontend/shell/EntryScene.h"

namespace {

class EntrySceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(GAME_ASSETS_DIR);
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
}

} // namespace
