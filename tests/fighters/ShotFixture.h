#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/Game.h"
#include "battle/PhysWorld.h"
#include "content/Stats_Guns.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "fighters/Bullet.h"
#include "fighters/BulletDraw.h"
#include "fighters/Status.h"
#include "fighters/UnitFixture.h"

namespace testsupport {

// The drawer's segments, its draw node left out.
inline std::vector<engine::Sprite*> segmentsOf(const BulletDraw& drawer) {
    std::vector<engine::Sprite*> segments;
    for (engine::Node* child : drawer.getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) segments.push_back(sprite);
    return segments;
}

// A battle on an open 400 x 200 map (y up) with painted boxes, its own
// effect layer and corpse layer, and gun rows kept by the fixture.
class ShotFixture : public UnitFixture {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;

    // A box of the collision image in map coordinates: x in [left, right), y in [bottom, top).
    struct Patch {
        int left, bottom, right, top;
        engine::Color4B colour;
    };

    void SetUp() override {
        UnitFixture::SetUp();
        map.mapWidth = map.playWidth = kWidth;
        map.mapHeight = map.playHeight = kHeight;
        srand48(11);
    }

    void TearDown() override {
        if (game) game->bullets.clear();
        if (physWorld_) physWorld_->destroy();
        if (game) game->physWorld = nullptr;
        physWorld_.reset();
        UnitFixture::TearDown();
    }

    // A battle on the open map with those boxes; earlier fighters leave.
    Game* battleWith(const std::vector<Patch>& patches = {}) {
        if (game) game->units.clear();
        battleOnPainted([&patches](int x, int y) {
            engine::Color4B c{0, 0, 0, 255};
            for (const Patch& p : patches)
                if (p.left <= x && x < p.right && p.bottom <= y && y < p.top) c = p.colour;
            return c;
        });
        auto* world = new PhysWorld(game);
        world->init();
        game->letShotsGoOfFreedCorpses(*world);
        physWorld_ = world;
        world->release();
        game->physWorld = world;
        return game;
    }

    // A gun row of that kind kept until the test ends: 10 damage, range 30
    // (about 300 px), no muzzle offset.
    Stats_Guns& gunOf(int kind, Stats_Guns::ShotParams params = {}) {
        guns_.push_back(std::make_unique<Stats_Guns>());
        Stats_Guns& gun = *guns_.back();
        gun.name = "fixture gun";
        gun.bulletKind = kind;
        gun.damage = 10;
        gun.range = 30;
        gun.selfDamageFactor = 1;
        gun.noCritical = true;
        gun.shotParams = params;
        return gun;
    }

    // A shot fired from its point (no muzzle offset), with no pre-steps.
    Bullet* fire(int kind, const Stats_Guns& gun, Unit* owner, float heading, float x, float y, int preSteps = -1) {
        auto record = std::make_unique<TBulletExtra>();
        record->fromPoint = true;
        std::unique_ptr<Bullet> shot = Bullet::create(kind, game, owner, heading, x, y, preSteps, &gun, std::move(record));
        Bullet* made = shot.get();
        if (shot) game->addBullet(std::move(shot));
        return made;
    }

    void tickShots(int ticks = 1) {
        for (int t = 0; t < ticks; ++t) game->runBulletPasses();
    }

    engine::RefPtr<PhysWorld> physWorld_;

    // A fighter at full 100 health without armour, out of its spawn guard.
    AI* target(float x, float y, int team = 2) {
        AI* fighter = addFighter(x, y, 10, team);
        fighter->status->health = fighter->status->maxHealth = 100;
        fighter->status->armour = fighter->status->maxArmour = 0;
        fighter->status->spawnGuard = 0;
        return fighter;
    }

    static float lost(const AI& fighter) { return 100 - fighter.status->health; }

private:
    std::vector<std::unique_ptr<Stats_Guns>> guns_;
};

} // namespace testsupport
