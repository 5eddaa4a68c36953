#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/FightLoading.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Maps.h"
#include "content/UnitInfo.h"
#include "engine/AudioEngine.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace testsupport {

// The set-up of a test battle on the generated "construction" map in mode
// "tdm": the start banner's animation loaded, sounds recorded, and a score
// limit far off, since the match rules end a battle with none at once.
class BattleFixture : public PlayerStateFixture {
protected:
    static constexpr int kFarScoreLimit = 1000;

    void SetUp() override {
        PlayerStateFixture::SetUp();
        useGeneratedAssets();
        loadArmatureData("fight/effect/start_game", "start_game");
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        MatchSettings::useMap = Stats_Maps::getMap("construction");
        MatchSettings::useMode = "tdm";
        MatchSettings::useExtra = nullptr;
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::useScore = kFarScoreLimit;
    }

    void TearDown() override {
        MatchSettings::useBots.clear();
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::useScore = 0;
        FightLoading::clearRegistries();
        PlayerStateFixture::TearDown();
    }

    static void loadArmatureData(const std::string& folder, const std::string& name) {
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        ASSERT_TRUE(factory->loadSkeletonData(folder + "/skeleton.xml", name)) << folder;
        ASSERT_TRUE(factory->loadTextureAtlas(folder + "/texture.xml", name)) << folder;
    }

    // One level-10 fighter per team entry, the player's first, as the
    // battle's line-up. Records of an earlier line-up stay alive with the
    // battle that may still point at them.
    void setFighters(const std::vector<int>& teams) {
        MatchSettings::useBots.clear();
        for (int team : teams) {
            auto record = std::make_unique<UnitInfo>();
            record->init();
            record->team = team;
            record->level = 10;
            MatchSettings::useBots.push_back(record.get());
            records_.push_back(std::move(record));
        }
    }

    std::vector<std::unique_ptr<UnitInfo>> records_;
};

} // namespace testsupport
