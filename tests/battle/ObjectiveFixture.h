#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "battle/FightLoading.h"
#include "battle/Hud.h"
#include "engine/Ref.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/AI.h"
#include "fighters/Status.h"
#include "fighters/UnitFixture.h"

namespace testsupport {

// A bare battle with a HUD, the pickup and ring armatures of the battle pack
// loaded, and fighters whose place, team and sheet the tests set.
class ObjectiveFixture : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        useGeneratedAssets();
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        const std::pair<std::string, std::string> packs[] = {
            {"pickups", "effects/pickups"},         {"roll2", "arena/Node/roll/roll2"},
            {"roll4", "arena/Node/roll/roll4"},     {"roll5", "arena/Node/roll/roll5"},
            {"roll6", "arena/Node/roll/roll6"},
        };
        for (const auto& [name, folder] : packs) {
            ASSERT_TRUE(factory->loadSkeletonData(folder + "/skeleton.xml", name));
            ASSERT_TRUE(factory->loadTextureAtlas(folder + "/texture.xml", name));
        }
        battleOn({0, 0, 0, 0});
        hud_ = Hud::Create(game);
        game->hud = hud_.get();
    }

    void TearDown() override {
        if (game) game->hud = nullptr;
        hud_.reset();
        UnitFixture::TearDown();
    }

    // A living fighter at (x, y) with full health of 100 and no armour.
    AI* fighterAt(float x, float y, int team, int level = 10) {
        AI* fighter = addFighter(x, y, level, team);
        fighter->status->reset();
        fighter->status->maxHealth = fighter->status->health = 100;
        return fighter;
    }

    static bool loops(const engine::skeleton::Armature* armature) {
        const auto* animation = armature->getAnimation();
        return animation->isPlaying() && animation->getLastAnimationName() == "pai";
    }

private:
    engine::RefPtr<Hud> hud_;
};

} // namespace testsupport
