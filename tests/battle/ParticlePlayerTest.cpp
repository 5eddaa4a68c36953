/*
 * These tests check when a particle hits the player's own fighter and what a spark then does.
 * SetUp puts a game on the scene and stores the fighter's position in px and py, and the tests
 * place sparks relative to that point. Most ask hitTestPlayer directly, without a tick. The last
 * one goes through EnterFrame to see the hit change the spark's state.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "battle/Particle.h"
#include "fighters/AI.h"

namespace {

// A battle on the generated construction map, entered but not ticking, with
// the player's fighter standing where it spawned.
class ParticlePlayerTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setFighters({1, 2});
        game = Game::create();
        scene->addChild(game);
        // Fatal, because the next two lines read through the pointer; a failure here also keeps
        // the test body from running.
        ASSERT_NE(game->player, nullptr);
        px = game->player->getPositionX();
        py = game->player->getPositionY();
    }

    engine::RefPtr<Particle> spark(float x, float y, int noHitTicks = 0) {
        return Particle::Create(game, x, y, "spark", noHitTicks, nullptr, "ember", "idle", 0);
    }

    Game* game = nullptr;
    float px = 0;
    float py = 0;
};

struct BoxCase {
    float dx, dy;
    bool hits;
    const char* where;
};

class PlayerBoxTest : public ParticlePlayerTest, public ::testing::WithParamInterface<BoxCase> {};

// The box is 40 wide around the feet; its top is drawn from 55..70 above
// them on every call, so only 20..55 above the feet is sure to hit.
TEST_P(PlayerBoxTest, HitsInsideTheBoxOverThePlayersFeet) {
    const BoxCase c = GetParam();
    engine::RefPtr<Particle> probe = spark(px + c.dx, py + c.dy);
    // The top is drawn anew on each call, so one answer proves little. A point at 54 has to hit
    // and one at 71 has to miss on all twenty draws.
    for (int call = 0; call < 20; ++call) EXPECT_EQ(probe->hitTestPlayer(), c.hits) << c.where;
}

INSTANTIATE_TEST_SUITE_P(Places, PlayerBoxTest,
                         ::testing::Values(BoxCase{0, 30, true, "chest"}, BoxCase{19.5f, 21, true, "right side"},
                                           BoxCase{-19.5f, 54, true, "left side"},
                                           BoxCase{20, 30, false, "right edge"},
                                           BoxCase{-20, 30, false, "left edge"}, BoxCase{0, 2, false, "feet"},
                                           BoxCase{0, 71, false, "over the head"}));

TEST_F(ParticlePlayerTest, ABoxEdgeInTheDrawnRangeHitsOnlySometimes) {
    // 62 lies inside the drawn range 55..70: a top drawn at 65 covers it, one drawn at 58 does
    // not.
    engine::RefPtr<Particle> probe = spark(px, py + 62);
    int hits = 0;
    for (int call = 0; call < 200; ++call) hits += probe->hitTestPlayer() ? 1 : 0;
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 200);
}

TEST_F(ParticlePlayerTest, NoPlayerHitWhileYoungerThanTheNoHitTicks) {
    // Height 30 would hit at once without the limit. No tick has run, so the age is 0, which is
    // below 2.
    engine::RefPtr<Particle> probe = spark(px, py + 30, 2);
    EXPECT_FALSE(probe->hitTestPlayer());
}

TEST_F(ParticlePlayerTest, ASparkInThePlayersBoxSplashes) {
    engine::RefPtr<Particle> hit = spark(px, py + 30);
    // The spot must be free of map, or the splash below could come from a wall instead of the
    // fighter.
    ASSERT_FALSE(hit->hitTest(0, 0));
    hit->EnterFrame();
    EXPECT_EQ(hit->getState(), 2);
}

} // namespace
