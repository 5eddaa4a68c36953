/*
 * Fires shots that find their hit while they are being created, then checks what they draw, whom
 * they hurt and how many ticks they stay in the game's list. A test makes a gun with gunOf, fires
 * it with shoot, reads the first picture, and then ticks the shots to see fading or removal. Being
 * marked removed and leaving the list are separate events: a removed shot stays for a short
 * countdown. The segments therefore have to be read between the ticks, while the shot is still
 * listed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShotFixture.h"
#include "fighters/AI.h"
#include "fighters/Bullet.h"
#include "fighters/BulletDraw.h"
#include "fighters/Status.h"

namespace {

// Headings are in degrees; 90 points along growing x.
constexpr float kRight = 90;

// The values are the kind numbers handed to the shot factory, so they must stay in step with it.
enum Kind { basic = 1, bend = 2, electric = 3, laser = 4, sniper = 5, zapper = 6, melee = 7 };

// Hitscan shots of a fighter at (20, 100) along y = 130 to the right.
class BulletLineTest : public testsupport::ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        battleWith();
        shooter = target(20, 100, 1);
    }

    Bullet* shoot(int kind, const Stats_Guns& gun) { return fire(kind, gun, shooter, kRight, 20, 130); }

    // A shot that has drawn nothing may have no drawer at all; that counts as an empty list here.
    static std::vector<engine::Sprite*> drawn(const Bullet& shot) {
        return shot.drawer ? testsupport::segmentsOf(*shot.drawer) : std::vector<engine::Sprite*>{};
    }

    // Ticks until the shot has left the list; answers the ticks it took.
    int ticksToLeave(int limit = 100) {
        for (int t = 1; t <= limit; ++t) {
            tickShots();
            if (game->bullets.empty()) return t;
        }
        // Still listed after the limit: -1 can match no expected tick count, so the caller's check
        // fails instead of looping on.
        return -1;
    }

    AI* shooter = nullptr;
};

TEST_F(BulletLineTest, ASolidBasicTracerIsOneSegmentPerStyleFromTheMuzzleToTheEnd) {
    // The first parameter picks solid (0) or dashed (1). Two styles follow as width, colour and
    // alpha: 2, yellow, 0.5 and then 1, grey, 0.4.
    Stats_Guns& gun = gunOf(basic, {0, 2, 0xFFFF00, 0.5f, 1, 0xCCCCCC, 0.4f});
    Bullet* shot = shoot(basic, gun);
    const std::vector<engine::Sprite*> segments = drawn(*shot);
    ASSERT_EQ(segments.size(), 2u);
    for (engine::Sprite* segment : segments) {
        EXPECT_EQ(segment->getPosition().x, 20);
        EXPECT_EQ(segment->getPosition().y, 130);
        EXPECT_FLOAT_EQ(segment->getScaleX(), shot->x - 20);
    }
    EXPECT_FLOAT_EQ(segments[0]->getScaleY(), 2 * 0.88f);
    EXPECT_FLOAT_EQ(segments[1]->getScaleY(), 1 * 0.88f);
    EXPECT_EQ(segments[1]->getColor().r, 204);
    EXPECT_TRUE(shot->removed);
    // The shot was already marked removed when it was fired, so these three ticks are the
    // countdown alone.
    EXPECT_EQ(ticksToLeave(), 3);
}

TEST_F(BulletLineTest, ADashedBasicTracerDrawsDashesAlongTheLineOnly) {
    Stats_Guns& gun = gunOf(basic, {1, 2, 0xFFFF00, 0.5f, 1, 0xCCCCCC, 0.4f});
    Bullet* shot = shoot(basic, gun);
    const std::vector<engine::Sprite*> segments = drawn(*shot);
    ASSERT_GE(segments.size(), 2u);
    EXPECT_EQ(segments.size() % 2, 0u) << "the same dashes in both styles";
    for (engine::Sprite* segment : segments) {
        EXPECT_EQ(segment->getPosition().y, 130);
        EXPECT_GE(segment->getPosition().x, 20);
        // Position plus horizontal scale is the right end of a dash, as the line runs along x; one
        // pixel of slack is allowed past the end of the shot.
        EXPECT_LE(segment->getPosition().x + segment->getScaleX(), shot->x + 1);
    }
}

TEST_F(BulletLineTest, AMarchThatMakesNoStepHitsNothingAndDrawsNothing) {
    AI* victim = target(40, 100);
    for (int kind : {basic, bend, electric, laser, sniper, zapper, melee}) {
        Stats_Guns& gun = gunOf(kind);
        // A negative range leaves the march without a single step. The victim stands only 20 px
        // from the muzzle, so even one or two steps could reach it.
        gun.range = -5;
        Bullet* shot = shoot(kind, gun);
        EXPECT_EQ(shot->hitType, "") << kind;
        EXPECT_EQ(shot->drawer.get(), nullptr) << kind;
        EXPECT_TRUE(shot->removed) << kind;
    }
    // Three ticks are the whole countdown of a removed shot, enough to empty the list of all
    // seven.
    tickShots(3);
    EXPECT_TRUE(game->bullets.empty());
    EXPECT_EQ(victim->status->health, 100);
}

struct FadeCase {
    Kind kind;
    int ticks; // in the list, the removal countdown included
    std::size_t firstSegments;
};

class BulletFadeTest : public BulletLineTest, public ::testing::WithParamInterface<FadeCase> {};

// Bend, Electric and Sniper fly through fighters and fade out afterwards.
TEST_P(BulletFadeTest, FadingKindsPierceFightersDamageOnceAndFadeOut) {
    const FadeCase c = GetParam();
    AI* victim = target(150, 100);
    Stats_Guns& gun = gunOf(c.kind, {0, 2, 0xFFFF00, 0.5f, 1, 0xCCCCCC, 0.4f});
    Bullet* shot = shoot(c.kind, gun);
    EXPECT_EQ(shot->hitType, "unit");
    // The hit is recorded, yet the shot is not marked removed: it has to live on to fade.
    EXPECT_FALSE(shot->removed);
    const float once = 100 - victim->status->health;
    EXPECT_GT(once, 0);
    EXPECT_EQ(drawn(*shot).size(), c.firstSegments);
    EXPECT_EQ(ticksToLeave(), c.ticks);
    // Compared after the whole fade, so damage dealt again in a later tick would show.
    EXPECT_EQ(100 - victim->status->health, once);
}

// The trails of Electric and Sniper: start, a point every 30 px of the 120 px
// to the hit (0 .. 90), end: six points.
INSTANTIATE_TEST_SUITE_P(Kinds, BulletFadeTest,
                         ::testing::Values(FadeCase{bend, 10 + 2, 4}, FadeCase{electric, 34 + 2, 3 * 5},
                                           FadeCase{sniper, 34 + 2, 2 * 5}));

TEST_F(BulletLineTest, ABendCurveEasesTowardItsTargetsAndFades) {
    target(150, 100);
    Stats_Guns& gun = gunOf(bend, {0, 2, 0xFFFF00, 0.5f, 1, 0xCCCCCC, 0.4f});
    Bullet* shot = shoot(bend, gun);
    const std::vector<engine::Sprite*> first = drawn(*shot);
    EXPECT_EQ(first[0]->getOpacity(), 127) << "drawn at full alpha first";
    tickShots();
    const std::vector<engine::Sprite*> next = drawn(*shot);
    // Still four segments after a second drawing: the old ones are cleared and not added to.
    ASSERT_EQ(next.size(), 4u);
    // The alpha factor falls from 1 to 0.08 - 0.008 = 0.072 in one tick: 0.5 x 0.072 x 255 = 9.18,
    // cut to 9.
    EXPECT_EQ(next[0]->getOpacity(), static_cast<int>(0.5f * (0.08f - 0.008f) * 255));
}

TEST_F(BulletLineTest, ALaserDrawsNothingAtFirstThenItsTwoBeamsInEachOfThreeTicks) {
    target(150, 100);
    // Each beam takes a width, a colour and a strength: 3, red, 10 and then 2, yellow, 20.
    Stats_Guns& gun = gunOf(laser, {3, 0xFF0000, 10, 2, 0xFFFF00, 20, 0});
    Bullet* shot = shoot(laser, gun);
    EXPECT_TRUE(drawn(*shot).empty());
    EXPECT_TRUE(shot->removed) << "a hit ends it";
    for (int tick = 0; tick < 3; ++tick) {
        tickShots();
        // The third tick ends the countdown and empties the list, so the beams are measured after
        // the first two only. This check has to come before the shot is used again.
        if (game->bullets.empty()) {
            EXPECT_EQ(tick, 2);
            break;
        }
        const std::vector<engine::Sprite*> segments = drawn(*shot);
        // 12 steps to the hit: 11 segments per beam.
        ASSERT_EQ(segments.size(), 22u);
        EXPECT_FLOAT_EQ(segments[0]->getScaleY(), 3 * 0.88f);
        EXPECT_EQ(segments[0]->getOpacity(), static_cast<int>(10 * 0.02f * 255));
        // Segments 0 to 10 belong to the first beam, 11 to 21 to the second, so index 11 is where
        // the second begins.
        EXPECT_FLOAT_EQ(segments[11]->getScaleY(), 2 * 0.88f);
        EXPECT_EQ(segments[11]->getOpacity(), static_cast<int>(20 * 0.01f * 255));
        // The beam may waver around the line of fire by up to 2 px.
        EXPECT_NEAR(segments[0]->getPosition().y, 130, 2);
    }
    EXPECT_TRUE(game->bullets.empty());
}

TEST_F(BulletLineTest, AZapperIsThickerTheCloserItHits) {
    target(150, 100);
    Stats_Guns& gun = gunOf(zapper, {0xFF0000, 0xFFFF00});
    Bullet* shot = shoot(zapper, gun);
    // With a range of 300 px and a hit at 120 px this is (180 / 300 + 0.1) x 5 = 3.5. The range is
    // drawn at random for each shot, so the expectation is worked out from the shot itself.
    const float factor = ((shot->rangePx - shot->length) / shot->rangePx + 0.1f) * 5;
    tickShots();
    const std::vector<engine::Sprite*> segments = drawn(*shot);
    ASSERT_FALSE(segments.empty());
    EXPECT_FLOAT_EQ(segments.front()->getScaleY(), factor * 3 * 0.88f);
    EXPECT_FLOAT_EQ(segments.back()->getScaleY(), factor * 2 * 0.88f);
    EXPECT_EQ(segments.front()->getOpacity(), static_cast<int>(0.02f * 255));
}

TEST_F(BulletLineTest, AZapperAtATenthOfItsRangeHasThicknessFactorFive) {
    target(150, 100);
    Stats_Guns& gun = gunOf(zapper, {0xFF0000, 0xFFFF00});
    // The hit lies 120 px from the start; a range of 1200 px puts it at a tenth.
    gun.range = 120;
    Bullet* shot = nullptr;
    // Tries seeds until the random range comes out at exactly 1200 px; the first test of shot
    // covers the round before anything was fired. If no seed fits, the assertion below reports it.
    for (long seed = 0; seed < 50 && !(shot && shot->rangePx == 1200); ++seed) {
        srand48(seed);
        shot = shoot(zapper, gun);
    }
    ASSERT_EQ(shot->rangePx, 1200);
    ASSERT_EQ(shot->length, 120);
    tickShots();
    // (1080 / 1200 + 0.1) x 5 = 5, times the first beam's width of 3.
    EXPECT_FLOAT_EQ(drawn(*shot).front()->getScaleY(), 15 * 0.88f);
}

TEST_F(BulletLineTest, AZapperThatMissesFlickersThinAndFainter) {
    Stats_Guns& gun = gunOf(zapper, {0xFF0000, 0xFFFF00});
    Bullet* shot = shoot(zapper, gun);
    EXPECT_EQ(shot->hitType, "");
    tickShots();
    const std::vector<engine::Sprite*> segments = drawn(*shot);
    ASSERT_FALSE(segments.empty());
    // A miss uses the fixed factor 1.7 in place of the distance formula.
    EXPECT_FLOAT_EQ(segments.front()->getScaleY(), 1.7f * 3 * 0.88f);
    // 0.8 x 0.02 x 255 = 4.08 gives 4, against 5 for a zapper that hits.
    EXPECT_EQ(segments.front()->getOpacity(), static_cast<int>(0.8f * 0.02f * 255));
}

TEST_F(BulletLineTest, AMeleeBlowDrawsNothingAndEndsAtOnce) {
    AI* victim = target(60, 100);
    Stats_Guns& gun = gunOf(melee);
    Bullet* shot = shoot(melee, gun);
    EXPECT_EQ(shot->drawer.get(), nullptr);
    EXPECT_TRUE(shot->removed);
    EXPECT_LT(victim->status->health, 100);
}

} // namespace
