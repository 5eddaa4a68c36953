#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/FightLoading.h"
#include "battle/FightLoadingTestAssets.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/GunInfo.h"
#include "content/Stats_Missions.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/AI.h"
#include "frontend/toolkit/DialogMaxLvl.h"

namespace {

// What the caches hold of the assets a battle's loading and unloading name.
struct CacheState {
    std::map<std::string, bool> armatures;
    std::map<std::string, bool> frameFiles;

    bool operator==(const CacheState&) const = default;
};

std::string wordAt(const std::string& line, int index) {
    std::istringstream words(line);
    std::string word;
    for (int i = 0; i <= index; ++i) words >> word;
    return word;
}

class GameRoundTripTest : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        useGeneratedAssets();
        gVar::InitFirstGameData();
        srand48(1);
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::campaign = false;
        SD::curStage = Stats_Missions::arenaStage;
        BattleAssets::use(&assets);
    }

    void TearDown() override {
        BattleAssets::use(nullptr);
        FightLoading::freeBattle();
        PlayerStateFixture::TearDown();
    }

    CacheState cacheState() const {
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        auto* frames = engine::SpriteFrameCache::getInstance();
        CacheState state;
        for (const std::string& line : assets.lines) {
            const std::string verb = wordAt(line, 0);
            const std::string name = wordAt(line, 1);
            if (verb == "load" || verb == "drop")
                state.armatures[name] = factory->getSkeletonData(name) && factory->getTextureAtlas(name);
            if (verb == "frames+" || verb == "frames-") state.frameFiles[name] = frames->isSpriteFramesWithFileLoaded(name);
        }
        return state;
    }

    Game* runningGame() const {
        engine::Scene* running = director->getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<Game*>(running->getChildren()[0]);
    }

    // Loads the current stage, runs the match for `ticks` ticks and leaves it
    // through the unloading scene.
    void playBattle(int ticks) {
        // The campaign map the last unload went back to selected a stage of its own.
        SD::curStage = Stats_Missions::arenaStage;
        director->replaceScene(FightLoading::create(true));
        stepSeconds(FightLoading::startDelay + FightLoading::launchDelay + 0.1f);
        Game* game = runningGame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->units.size(), MatchSettings::useBots.size());
        for (int frame = 0; frame < 600 && !game->isScheduled(&Game::EnterFrame); ++frame) step();
        ASSERT_TRUE(game->isScheduled(&Game::EnterFrame));
        for (int frame = 0; frame < ticks * 4 && game->tick < ticks; ++frame) {
            answerShootingModeChoice(*game);
            step();
        }
        EXPECT_EQ(game->tick, ticks);
        game->destroy();
        stepSeconds(FightLoading::startDelay + 0.1f);
        EXPECT_EQ(runningGame(), nullptr);
    }

    // On the first stages the battle waits, paused, for the player's choice.
    static void answerShootingModeChoice(const Game& game) {
        for (engine::Node* child : game.getChildren()) {
            if (auto* choice = dynamic_cast<DialogMaxLvl*>(child)) return choice->choose(DialogMaxLvl::kAutomatic);
        }
    }

    testsupport::RecordingAssets assets{true};
};

// The loading keeps the start banner's animation for the next battle, so
// the caches are compared from the end of a first battle on.
TEST_F(GameRoundTripTest, AGeneratedMapLoadsRuns300TicksAndUnloadsToTheCachesItFound) {
    playBattle(60);
    const CacheState before = cacheState();
    ASSERT_FALSE(before.armatures.empty());
    ASSERT_FALSE(before.frameFiles.empty());
    const std::size_t texturesBefore = testsupport::texturesOutsideHud();

    playBattle(300);
    EXPECT_EQ(cacheState(), before);
    EXPECT_EQ(testsupport::texturesOutsideHud(), texturesBefore);
    EXPECT_TRUE(FightLoading::spawns.empty());
    EXPECT_EQ(FightLoading::pGuideImage1.get(), nullptr);
}

} // namespace
