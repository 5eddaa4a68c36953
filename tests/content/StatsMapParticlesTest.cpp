/*
 * The tests drive a map's ambience on a small battle and inspect what it adds to the game's
 * particle and effect lists. mapInit() places the standing decor once, while EnterFrame() advances
 * a counter and requests that tick's particles, which are dropped when out of view. Random results
 * are checked by replay: the generator is reseeded with the same value and the test makes the same
 * draws in the same order. The last suite also ticks the particles and effects themselves, to see
 * that they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "battle/ArenaFixture.h"
#include "battle/Effect.h"
#include "battle/Particle.h"
#include "content/Stats_MapParticles.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "engine/GLView.h"
#include "engine/SpriteFrameCache.h"

namespace {

constexpr float kPlayHeight = 2000;

// A battle layer over a 4000 x 2000 fixture map; by default the screen is
// made large enough to hold the whole map, so no request is culled.
class MapParticlesTest : public testsupport::ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        map.mapWidth = map.playWidth = 4000;
        map.mapHeight = map.playHeight = static_cast<int>(kPlayHeight);
        game = makeGame();
        makeArena();
        // The game is handed the bare pointer, and the fixture's RefPtr keeps the node alive for
        // the whole test.
        effectLayer = engine::Node::create();
        game->effectLayer = effectLayer.get();
        // The ambience switch is global, so it is turned on again here whatever an earlier test
        // left in it.
        gVar::game_conf[0] = 1;
        seed(3);
    }

    // Sets the whole 48-bit state of the drand48 family, so the same value always restarts the
    // same sequence of draws. The replays below depend on this.
    static void seed(unsigned short value) {
        unsigned short state[3] = {value, 0, 0};
        seed48(state);
    }

    // At 5000 x 3000 the view exceeds the 4000 x 2000 map, so per-tick requests anywhere on it
    // count as visible. Tests that skip this call keep the fixture's own view.
    void showWholeMap() {
        director->getOpenGLView()->setDesignResolutionSize(5000, 3000, engine::ResolutionPolicy::ExactFit);
    }

    // The particles the call added to the battle's list.
    std::vector<Particle*> madeBy(const std::function<void()>& call) {
        // New particles are taken to be those past the old end of the list, so the call may only
        // append; a removal would shift the entries. The returned pointers are borrowed and last
        // as long as the list holds the particles.
        const std::size_t before = game->particles.size();
        call();
        std::vector<Particle*> made;
        for (std::size_t i = before; i < game->particles.size(); ++i) made.push_back(game->particles[i].get());
        return made;
    }

    // Compares positions with exact float equality, which works because the callers pass whole
    // numbers that a float holds exactly.
    static int countAt(const std::vector<Particle*>& made, const std::string& kind, float x, float y) {
        int count = 0;
        for (const Particle* p : made) count += p->getKind() == kind && p->getX() == x && p->getY() == y ? 1 : 0;
        return count;
    }

    static int countKind(const std::vector<Particle*>& made, const std::string& kind) {
        int count = 0;
        for (const Particle* p : made) count += p->getKind() == kind ? 1 : 0;
        return count;
    }

    // The two wobble draws a fairy or fish takes when it is made.
    static void skipWobble() {
        // The values are thrown away, but the draws must happen: without them the next replayed
        // position would be read two numbers too early.
        static_cast<void>(Math2::random0_1());
        static_cast<void>(Math2::random0_1());
    }

    static void expectDecor(const Particle& p, const char* kind, const char* prefix, float x, float mapY,
                            int startFrame) {
        EXPECT_EQ(p.getKind(), kind);
        EXPECT_EQ(p.getPrefix(), prefix);
        EXPECT_FLOAT_EQ(p.getX(), x);
        // Map rows measure y from the top and the layer from the bottom, so a fairy listed at 855
        // stands at 2000 - 855 = 1145.
        EXPECT_FLOAT_EQ(p.getY(), kPlayHeight - mapY);
        EXPECT_EQ(p.getNoHitTicks(), 0);
        EXPECT_TRUE(p.isFrameFixed());
        EXPECT_EQ(p.getCurrentFrame(), startFrame);
    }

    Game* game = nullptr;
    engine::RefPtr<engine::Node> effectLayer;
};

// The decor is forced: it is made even with the map far off screen.
TEST_F(MapParticlesTest, TempleStartsWithSeventeenFairiesAndThreeFishInTableOrder) {
    game->arena->setPosition(-10000, -10000);
    Stats_MapParticles ambience(game, "temple");
    // Seeded after construction, so the replay has to reproduce only the draws mapInit() makes.
    seed(11);
    const std::vector<Particle*> made = madeBy([&] { ambience.mapInit(); });
    // Four places with two fairies each make 8, the swarms add 2 + 3 + 4 = 9, and three fish bring
    // the total to 20. The loops below index made, so a wrong size must stop the test.
    ASSERT_EQ(made.size(), 20u);
    EXPECT_EQ(countKind(made, "fairy"), 17);
    EXPECT_EQ(countKind(made, "fish"), 3);

    // Replays the draws: position, start frame, then the particle's own.
    seed(11);
    // One index runs on through all three groups, which is what checks the order in the list as
    // well as the positions.
    std::size_t i = 0;
    // These fairies stand exactly on their listed places and start on frame 1, so the wobble is
    // all they draw.
    for (const auto& [x, y] : {std::pair{1579, 855}, {1916, 855}, {2023, 1087}, {2506, 754}}) {
        for (int pair = 0; pair < 2; ++pair, ++i) {
            skipWobble();
            expectDecor(*made[i], "fairy", "fairy", static_cast<float>(x), static_cast<float>(y), 1);
        }
    }
    struct Swarm {
        int count, x, y, spreadX, spreadY;
    };
    for (const Swarm& s : {Swarm{2, 1100, 986, 20, 20}, Swarm{3, 1559, 1020, 20, 20}, Swarm{4, 576, 930, 30, 20}}) {
        for (int n = 0; n < s.count; ++n, ++i) {
            // Each draw has its own statement because the order is part of the check: x, y, start
            // frame, then the wobble. Written as arguments of one call, their order of evaluation
            // would be unspecified.
            const int x = s.x + UT::irand(-s.spreadX, s.spreadX);
            const int y = s.y + UT::irand(-s.spreadY, s.spreadY);
            const int startFrame = UT::irand(2, 6);
            skipWobble();
            expectDecor(*made[i], "fairy", "fairy", static_cast<float>(x), static_cast<float>(y), startFrame);
        }
    }
    for (int n = 0; n < 3; ++n, ++i) {
        // Fish take their offsets from UT::rand() instead of UT::irand(), and draw no start frame.
        const float x = 1187 + UT::rand(-40, 40);
        const float y = 1189 + UT::rand(-10, 10);
        skipWobble();
        expectDecor(*made[i], "fish", "fairy_fish", x, y, 1);
    }
}

TEST_F(MapParticlesTest, ForestStartsWithNineFairiesOnFrameTwo) {
    Stats_MapParticles ambience(game, "forest");
    const std::vector<Particle*> made = madeBy([&] { ambience.mapInit(); });
    ASSERT_EQ(made.size(), 9u);
    // Fairies may share a spot: three stand at the first place and two at each of the other three,
    // 9 in all, with no random offset.
    const std::vector<std::pair<float, float>> places = {{1180, 760},  {1180, 760},  {1180, 760},
                                                         {1950, 925},  {1950, 925},  {2500, 1040},
                                                         {2500, 1040}, {3245, 1020}, {3245, 1020}};
    for (std::size_t i = 0; i < places.size(); ++i)
        expectDecor(*made[i], "fairy", "fairy", places[i].first, places[i].second, 2);
}

TEST_F(MapParticlesTest, ForestRainsThreeDropsEveryTick) {
    showWholeMap();
    Stats_MapParticles ambience(game, "forest");
    for (int tick = 1; tick <= 20; ++tick) {
        // A different seed for each tick varies the positions, yet leaves a known state to replay
        // from.
        seed(static_cast<unsigned short>(tick));
        const std::vector<Particle*> made = madeBy([&] { ambience.EnterFrame(); });
        ASSERT_EQ(made.size(), 3u);
        seed(static_cast<unsigned short>(tick));
        for (const Particle* rain : made) {
            // Each drop takes four draws: x, y and two speeds. If the speeds were not drawn here
            // too, the second drop's x would be compared with a number that went into the first
            // drop's speed.
            const int x = UT::irand(100, 3500);
            const int y = UT::irand(250, 340);
            // The drop's own speeds.
            static_cast<void>(UT::rand(0, 1));
            static_cast<void>(UT::rand(30, 38));
            EXPECT_EQ(rain->getKind(), "rain");
            EXPECT_EQ(rain->getPrefix(), "waterdrop");
            EXPECT_EQ(rain->getNoHitTicks(), 5);
            EXPECT_FLOAT_EQ(rain->getX(), static_cast<float>(x));
            EXPECT_FLOAT_EQ(rain->getY(), kPlayHeight - static_cast<float>(y));
        }
    }
    EXPECT_EQ(ambience.getCounter(), 20);
}

TEST_F(MapParticlesTest, TempleAndUnknownMapsMakeNothingPerTick) {
    // With the whole map in view, an empty result means that nothing was requested, not that
    // requests were dropped.
    showWholeMap();
    for (const char* key : {"temple", "nowhere", ""}) {
        Stats_MapParticles ambience(game, key);
        EXPECT_TRUE(madeBy([&] {
                        for (int tick = 0; tick < 100; ++tick) ambience.EnterFrame();
                    }).empty())
            << key;
        // The counter advances even on maps that have nothing to make.
        EXPECT_EQ(ambience.getCounter(), 100);
    }
    EXPECT_TRUE(game->effects.empty());
}

TEST_F(MapParticlesTest, CavesSendUpTwoGeiserJetsEveryTickAndDripOnTheirOwnPeriods) {
    showWholeMap();
    Stats_MapParticles ambience(game, "caves");
    struct Drip {
        int period;
        float x, y;
    };
    const Drip drips[] = {{15, 1160, 582}, {16, 926, 300}, {18, 2600, 900}, {13, 1190, 800}, {10, 1450, 245}};
    int dropsSoFar = 0;
    for (int tick = 1; tick <= 240; ++tick) {
        const std::vector<Particle*> made = madeBy([&] { ambience.EnterFrame(); });
        // The jets' row has y 1100, so both start at layer height 2000 - 1100 = 900.
        ASSERT_EQ(countAt(made, "geiser", 1380, kPlayHeight - 1100), 2) << tick;
        for (const Particle* jet : made) {
            if (jet->getKind() != "geiser") continue;
            EXPECT_EQ(jet->getPrefix(), "Ice");
            const TParticleObject& motion = jet->getMotion();
            // The speeds are random and not replayed here, so only their ranges are checked.
            EXPECT_LE(-1, motion.horizontalSpeed);
            EXPECT_LE(motion.horizontalSpeed, 1);
            EXPECT_LE(-15, motion.verticalSpeed);
            EXPECT_LE(motion.verticalSpeed, -10);
            // The particle must start with the vertical speed in its motion record.
            EXPECT_EQ(jet->getSpeedY(), motion.verticalSpeed);
        }
        int dueNow = 0;
        for (const Drip& d : drips) {
            // A drip falls when the tick is a multiple of its period. At tick 30 those with
            // periods 15 and 10 are due, which with the two jets makes four particles.
            const int due = tick % d.period == 0 ? 1 : 0;
            EXPECT_EQ(countAt(made, "waterdrop", d.x, kPlayHeight - d.y), due) << tick << " " << d.period;
            dueNow += due;
        }
        // The total leaves no room for a particle of another kind or at another place.
        EXPECT_EQ(made.size(), 2u + static_cast<std::size_t>(dueNow));
        for (const Particle* p : made) {
            if (p->getKind() == "waterdrop") {
                EXPECT_EQ(p->getNoHitTicks(), 10);
            }
        }
        dropsSoFar += dueNow;
        // Tick 240 is divisible by 15, 16 and 10.
        if (tick == 240) {
            EXPECT_EQ(dueNow, 3);
        }
    }
    // Whole multiples of each period within 240 ticks, in table order: for 18 it is 240 / 18 = 13
    // and for 13 it is 18, both rounded down. The sum is 86.
    EXPECT_EQ(dropsSoFar, 16 + 15 + 13 + 18 + 24);
}

// The fire at y 1313 depends on the tutorial step, while the one at y 1500 burns in every case.
struct GuideCase {
    int tutorialStep;
    bool lowerFireBurns;
};

class GuideFireTest : public MapParticlesTest, public ::testing::WithParamInterface<GuideCase> {};

// Battle layer coordinates: the rows' y is not turned.
TEST_P(GuideFireTest, PuffsOnCountsDivisibleByFiveAndBySix) {
    const GuideCase c = GetParam();
    showWholeMap();
    game->guideStep = c.tutorialStep;
    Stats_MapParticles ambience(game, "guide");
    for (int tick = 1; tick <= 60; ++tick) {
        const std::vector<Particle*> made = madeBy([&] { ambience.EnterFrame(); });
        // The two periods add up instead of excluding each other: tick 5 gives one puff, tick 7
        // none, and tick 30 two at the same spot.
        const int puffs = (tick % 5 == 0 ? 1 : 0) + (tick % 6 == 0 ? 1 : 0);
        EXPECT_EQ(countAt(made, "move", 1077, 1500), puffs) << tick;
        EXPECT_EQ(countAt(made, "move", 1077, 1313), c.lowerFireBurns ? puffs : 0) << tick;
        for (const Particle* p : made) {
            // Embers can appear in the same ticks, so other kinds are passed over.
            if (p->getKind() != "move") continue;
            EXPECT_EQ(p->getPrefix(), "fire");
            EXPECT_EQ(p->getSpeedX(), 0);
            EXPECT_EQ(p->getSpeedY(), -2);
        }
    }
}

// Steps 5 and 6 lie on either side of the change that puts out the lower fire.
INSTANTIATE_TEST_SUITE_P(TutorialSteps, GuideFireTest,
                         ::testing::Values(GuideCase{0, true}, GuideCase{5, true}, GuideCase{6, false}));

TEST_F(MapParticlesTest, GuideThrowsEmberBurstsFromTheBrazier) {
    showWholeMap();
    Stats_MapParticles ambience(game, "guide");
    // Bursts come at random, so the test runs 300 ticks and asks only for more than zero sparks,
    // not for a fixed number.
    const std::vector<Particle*> made = madeBy([&] {
        for (int tick = 0; tick < 300; ++tick) ambience.EnterFrame();
    });
    const int sparks = countKind(made, "spark");
    // If the sparks at this one point equal all the sparks, none started anywhere else.
    EXPECT_EQ(countAt(made, "spark", 1112, 1491), sparks);
    EXPECT_GT(sparks, 0);
    for (const Particle* p : made) {
        if (p->getKind() == "spark") {
            EXPECT_EQ(p->getPrefix(), "ember");
        }
    }
}

TEST_F(MapParticlesTest, WithTheSettingOffNothingIsMadeAndTheCounterStands) {
    showWholeMap();
    gVar::game_conf[0] = 0;
    Stats_MapParticles temple(game, "temple");
    Stats_MapParticles caves(game, "caves");
    EXPECT_TRUE(madeBy([&] {
                    temple.mapInit();
                    for (int tick = 0; tick < 30; ++tick) caves.EnterFrame();
                }).empty());
    // Ticks spent with the setting off are not counted, so the drip periods resume where they
    // stopped.
    EXPECT_EQ(caves.getCounter(), 0);
    gVar::game_conf[0] = 1;
    caves.EnterFrame();
    EXPECT_EQ(caves.getCounter(), 1);
    // The first counted tick brings just the two jets, since the shortest drip period is 10.
    // Anything left by the temple's mapInit() would show up here too.
    EXPECT_EQ(game->particles.size(), 2u);
}

// Per-tick requests are not forced; a dropped request frees its record.
TEST_F(MapParticlesTest, PerTickRequestsFarOffScreenAreNotMade) {
    Stats_MapParticles ambience(game, "caves");
    game->arena->setPosition(0, 0);
    // Thirty ticks cover every drip period at least once, so the drips are tested for dropping as
    // well as the jets.
    for (int tick = 0; tick < 30; ++tick) ambience.EnterFrame();
    EXPECT_TRUE(game->particles.empty());
    // With the jets' corner on screen they are.
    game->arena->setPosition(-1380 + 400, -(kPlayHeight - 1100) + 240);
    // The arena's shift is now (-980, -660), which brings the jets' point (1380, 900) to (400,
    // 240).
    EXPECT_EQ(countAt(madeBy([&] { ambience.EnterFrame(); }), "geiser", 1380, kPlayHeight - 1100), 2);
}

TEST_F(MapParticlesTest, CavesbShinesFourEffectsAtOnce) {
    showWholeMap();
    Stats_MapParticles ambience(game, "cavesb");
    std::size_t shines = 0;
    for (int tick = 0; tick < 400; ++tick) {
        ambience.EnterFrame();
        const std::size_t now = game->effects.size();
        // Effects are never ticked or removed in this test, so growth of the list equals what this
        // tick made: nothing or whole groups of four.
        EXPECT_EQ((now - shines) % 4, 0u);
        shines = now;
    }
    EXPECT_GT(shines, 0u);
    for (const engine::RefPtr<Effect>& shine : game->effects) EXPECT_EQ(shine->getFrameCount(), 16);
    // Whatever else this map makes must be snow, held on frame 1 or 2.
    for (const engine::RefPtr<Particle>& snow : game->particles) {
        EXPECT_EQ(snow->getKind(), "snow");
        EXPECT_TRUE(snow->isFrameFixed());
        EXPECT_GE(snow->getCurrentFrame(), 1);
        EXPECT_LE(snow->getCurrentFrame(), 2);
    }
}

class AmbienceLoadTest : public MapParticlesTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Particles and effects run through their lives here, so their sprite frames are loaded first.
    // The generated assets must be in use before effect.plist is read.
    void SetUp() override {
        MapParticlesTest::SetUp();
        useGeneratedAssets();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("effect.plist"));
    }

    // One tick of the ambience, then of every effect and particle, then the
    // finished ones leave, as in the battle's tick.
    void tick(Stats_MapParticles& ambience) {
        ambience.EnterFrame();
        // The loops go by index and reread the size, so an entry appended during a pass neither
        // breaks the loop nor misses its turn. Finished entries are erased only after the pass,
        // because erasing inside it would shift the entries still to come.
        for (std::size_t i = 0; i < game->effects.size(); ++i) game->effects[i]->EnterFrame();
        std::erase_if(game->effects, [](const engine::RefPtr<Effect>& e) { return e->isFinished(); });
        for (std::size_t i = 0; i < game->particles.size(); ++i) game->particles[i]->EnterFrame();
        std::erase_if(game->particles, [](const engine::RefPtr<Particle>& p) { return p->isFinished(); });
    }
};

// Everything a map makes per tick ends again, so the lists stay bounded
// over a match's 7800 ticks.
TEST_P(AmbienceLoadTest, EveryAmbienceParticleEnds) {
    showWholeMap();
    Stats_MapParticles ambience(game, GetParam());
    std::size_t most = 0;
    for (int t = 0; t < 7800; ++t) {
        tick(ambience);
        // Measured after the finished ones have left, so the peak counts only what is still alive.
        most = std::max(most, game->particles.size() + game->effects.size());
    }
    // Without this, a map that made nothing would meet the upper bound trivially. For scale,
    // forest's three drops a tick come to 23400 over the run.
    EXPECT_GT(most, 0u);
    // Lists that kept what these maps make would hold thousands by now.
    EXPECT_LT(most, 1000u);
}

// Temple is left out because it makes nothing per tick, so its peak would stay at zero and fail
// the first check.
INSTANTIATE_TEST_SUITE_P(Maps, AmbienceLoadTest,
                         ::testing::Values("guide", "canyon", "gorge", "factory", "cavesb", "street", "forest", "caves",
                                           "junkyard", "construction", "cqc", "frigate", "volcano"));

} // namespace
