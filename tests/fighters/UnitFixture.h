#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/ArenaFixture.h"
#include "content/Stats_Guns.h"
#include "content/UnitInfo.h"
#include "engine/Image.h"
#include "fighters/AI.h"

namespace testsupport {

// Plays the spawn animation's events on the fighter: ready to move, then
// out of the spawn guard, as its spawn animation would end.
inline void endSpawn(AI& fighter) {
    fighter.view->runBodyScript("frame52");
    fighter.view->runBodyScript("frame64");
}

// Director frames (1/60 s) one play of `animation` takes at the pack's 30
// frames a second, with two to spare; 0 for an unknown name.
inline int directorFramesOf(const engine::skeleton::Armature& armature, const std::string& animation) {
    constexpr float kDirectorFramesPerDataFrame = 2;
    const auto* data = armature.getData().findAnimation(animation);
    return data ? static_cast<int>(std::ceil(data->duration * kDirectorFramesPerDataFrame)) + 2 : 0;
}

// A bare battle layer on a map of one ground colour, with fighters made
// from records of the fixture, and a gun table of only "env" and
// "mechlaser" (put back afterwards).
class UnitFixture : public ArenaFixture {
protected:
    static constexpr int kMapWidth = 200;
    static constexpr int kMapHeight = 200;

    void SetUp() override {
        ArenaFixture::SetUp();
        savedGuns_ = std::move(Stats_Guns::itemAr);
        Stats_Guns::itemAr.clear();
        for (const char* gunName : {"env", "mechlaser"}) {
            auto row = std::make_unique<Stats_Guns>();
            row->name = gunName;
            row->selfDamageFactor = 1;
            Stats_Guns::itemAr.push_back(std::move(row));
        }
        map.mapWidth = kMapWidth;
        map.mapHeight = kMapHeight;
        map.playWidth = kMapWidth;
    }

    void TearDown() override {
        if (game) game->units.clear();
        fighters_.clear();
        records_.clear();
        Stats_Guns::itemAr = std::move(savedGuns_);
        ArenaFixture::TearDown();
    }

    // The battle layer and its arena on a map painted all in `ground`.
    Game* battleOn(engine::Color4B ground) {
        return battleOnPainted([ground](int, int) { return ground; });
    }

    // The battle layer and its arena on a map (of the map row's size) whose
    // pixel at column x and height y (up from the bottom) is paint(x, y).
    Game* battleOnPainted(const std::function<engine::Color4B(int x, int y)>& paint) {
        std::vector<std::uint8_t> rgba;
        for (int row = 0; row < map.mapHeight; ++row) {
            for (int x = 0; x < map.mapWidth; ++x) {
                const engine::Color4B c = paint(x, map.mapHeight - row);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
            }
        }
        auto* image = new engine::Image();
        image->initWithRawData(rgba.data(), map.mapWidth, map.mapHeight);
        image->autorelease();
        FightLoading::pGuideImage1 = image;
        game = makeGame();
        arena = makeArena();
        arena->InitBgImg();
        effects_ = engine::Node::create();
        game->effectLayer = effects_.get();
        return game;
    }

    // A record kept until the test ends: 100 health, the level and team.
    UnitInfo& newRecord(int level = 10, int team = 0) {
        records_.push_back(std::make_unique<UnitInfo>());
        UnitInfo& record = *records_.back();
        record.level = level;
        record.team = team;
        record.health = 100;
        return record;
    }

    // A fighter of the battle's list where its first spawn put it.
    AI* addSpawnedFighter(int level = 10, int team = 0) { return addFighterOf(newRecord(level, team)); }

    // A fighter of the battle's list, moved to (x, y).
    AI* addFighter(float x, float y, int level = 10, int team = 0) {
        AI* fighter = addSpawnedFighter(level, team);
        fighter->setPosition(x, y);
        return fighter;
    }

    AI* addFighterOf(UnitInfo& record) {
        AI* fighter = AI::Create(game, &record);
        endSpawn(*fighter);
        fighters_.emplace_back(fighter);
        game->units.push_back(fighter);
        return fighter;
    }

    Game* game = nullptr;
    Arena* arena = nullptr;

private:
    std::vector<std::unique_ptr<const Stats_Guns>> savedGuns_;
    std::vector<std::unique_ptr<UnitInfo>> records_;
    std::vector<engine::RefPtr<AI>> fighters_;
    engine::RefPtr<engine::Node> effects_;
};

} // namespace testsupport
