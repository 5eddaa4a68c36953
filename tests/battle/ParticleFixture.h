#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace testsupport {

// A battle layer over a 400 x 400 fixture map whose collision image is solid
// (red 255) below y = 60 and in the wall x = 100..109, with the generated
// effect frames loaded and an effects layer of its own.
class ParticleFixture : public ArenaFixture {
protected:
    static constexpr int kMapSize = 400;
    static constexpr int kFloorTop = 60;
    static constexpr int kWallLeft = 100;
    static constexpr int kWallRight = 110;

    void SetUp() override {
        ArenaFixture::SetUp();
        useGeneratedAssets();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("effect.plist"));
        map.mapWidth = map.playWidth = kMapSize;
        map.mapHeight = map.playHeight = kMapSize;
        FightLoading::pGuideImage1 = collisionImage();
        game = makeGame();
        makeArena()->InitBgImg();
        effectLayer = engine::Node::create();
        game->effectLayer = effectLayer.get();
        seed(1);
    }

    static void seed(unsigned short value) {
        unsigned short state[3] = {value, 0, 0};
        seed48(state);
    }

    static bool solidAt(int x, int y) { return y < kFloorTop || (kWallLeft <= x && x < kWallRight); }

    static engine::Image* collisionImage() {
        std::vector<std::uint8_t> rgba;
        for (int row = 0; row < kMapSize; ++row) {
            for (int column = 0; column < kMapSize; ++column) {
                const bool solid = solidAt(column, kMapSize - row);
                for (std::uint8_t channel : {std::uint8_t(solid ? 255 : 40), std::uint8_t(0), std::uint8_t(0),
                                             std::uint8_t(255)})
                    rgba.push_back(channel);
            }
        }
        auto* image = new engine::Image();
        image->initWithRawData(rgba.data(), kMapSize, kMapSize);
        image->autorelease();
        return image;
    }

    // The sprite shows the named frame of the effect sheet.
    static bool shows(const engine::Sprite* sprite, const std::string& frameName) {
        const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        return sprite && frame && sprite->isFrameDisplayed(frame);
    }

    Game* game = nullptr;
    engine::RefPtr<engine::Node> effectLayer;
};

} // namespace testsupport
