/*
 * Adds map-specific scenery and weather to a battle. mapInit places lasting decor at the start and
 * EnterFrame runs once per tick; both look up the current map key in a table of member functions
 * through runFor. Those functions mostly go through ambient, decor or drip, which end in
 * createParticle, where y is flipped for the battle layer. A few call game_ directly because their
 * coordinates are already in that layer. The tick counter paces whatever repeats at a fixed
 * period; the rest is random.
 */
#include "content/Stats_MapParticles.h"

#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "battle/TParticleObject.h"
#include "content/Stats_Maps.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "core/gVar.h"

// Several rows draw positions and speeds in one expression: braced lists
// keep those draws in reading order.

namespace {

constexpr int kTutorialFireUntilStep = 5;

// The odds count per call, so in a tick function 0.1 means about one tick in ten.
bool chance(float p) { return Math2::random0_1() < p; }

// The bound is drawn anew before every step.
template <typename Make>
void burst(int low, int high, Make make) {
    // Redrawing favours short bursts. With 3 and 10 the first three steps pass, as 0, 1 and 2 lie
    // below any draw, but each later step has to beat a fresh draw; the total cannot exceed 10.
    for (int i = 0; i < UT::irand(low, high); ++i) make();
}

struct Speeds {
    float horizontal;
    float vertical;
};

std::unique_ptr<TParticleObject> motion(Speeds s) {
    return std::make_unique<TParticleObject>(s.horizontal, s.vertical);
}

struct Point {
    float x;
    float y;
};

// Both x bounds come first, then both y bounds. A list written as two corner points would compile
// and scatter particles in the wrong place.
struct Area {
    float xLow, xHigh, yLow, yHigh;
};

Point randomIn(const Area& a) { return {UT::rand(a.xLow, a.xHigh), UT::rand(a.yLow, a.yHigh)}; }

} // namespace

bool Stats_MapParticles::enabled() { return gVar::game_conf[0] != 0; }

// Does not stop at the first match, so two entries with the same key would both run, in table
// order. A map without an entry simply gets nothing.
void Stats_MapParticles::runFor(std::span<const MapRule> rules) {
    for (const MapRule& rule : rules)
        if (mapKey_ == rule.mapKey) (this->*rule.run)();
}

void Stats_MapParticles::createParticle(float x, float y, const std::string& kind, int noHitTicks,
                                        std::unique_ptr<TParticleObject> motion, const std::string& prefix,
                                        const std::string& label, int startFrame, bool forced) {
    // Tables here measure y from the opposite edge: with a playHeight of 1000, y 300 becomes 700.
    // Only the position is flipped; the speeds in motion pass through unchanged. useMap must be
    // set before any particle is made.
    const float battleY = static_cast<float>(MatchSettings::useMap->playHeight) - y;
    game_->createParticle(x, battleY, kind, noHitTicks, std::move(motion), prefix, label, startFrame, forced);
}

void Stats_MapParticles::ambient(float x, float y, const std::string& kind, int noHitTicks,
                                 std::unique_ptr<TParticleObject> motion, const std::string& prefix, int startFrame) {
    createParticle(x, y, kind, noHitTicks, std::move(motion), prefix, "idle", startFrame, false);
}

// Passes forced as true and no motion, in contrast to ambient, which passes false.
void Stats_MapParticles::decor(float x, float y, const std::string& kind, const std::string& prefix,
                               int startFrame) {
    createParticle(x, y, kind, 0, nullptr, prefix, "idle", startFrame, true);
}

void Stats_MapParticles::drip(std::span<const Drip> drips) {
    // Periods must not be 0. A drip with period 15 falls at counts 15, 30, 45 and so on; unequal
    // periods keep the drops of one map from falling in step.
    for (const Drip& d : drips)
        if (counter_ % d.period == 0) ambient(d.x, d.y, "waterdrop", 10, nullptr, "waterdrop");
}

// ---- start decor ----

void Stats_MapParticles::mapInit() {
    // Decor is created nowhere else, so switching the setting on during a battle brings back the
    // tick effects but not these pieces.
    if (!enabled()) return;
    static const MapRule kDecor[] = {
        {"temple", &Stats_MapParticles::templeDecor},
        {"forest", &Stats_MapParticles::forestDecor},
    };
    runFor(kDecor);
}

// Places 20 pieces in all: two fairies at each of four points, swarms of 2, 3 and 4, and three
// fish.
void Stats_MapParticles::templeDecor() {
    static constexpr Point kPairs[] = {{1579, 855}, {1916, 855}, {2023, 1087}, {2506, 754}};
    for (const Point& p : kPairs)
        for (int i = 0; i < 2; ++i) decor(p.x, p.y, "fairy", "fairy", 1);

    struct Swarm {
        int count;
        Point centre;
        int spreadX;
        int spreadY;
    };
    static constexpr Swarm kSwarms[] = {{2, {1100, 986}, 20, 20}, {3, {1559, 1020}, 20, 20}, {4, {576, 930}, 30, 20}};
    for (const Swarm& s : kSwarms) {
        for (int i = 0; i < s.count; ++i) {
            // Offsets are drawn per fairy, so a swarm spreads around its centre: the third one
            // covers x 546 to 606 and y 910 to 950.
            const Point p{s.centre.x + static_cast<float>(UT::irand(-s.spreadX, s.spreadX)),
                          s.centre.y + static_cast<float>(UT::irand(-s.spreadY, s.spreadY))};
            decor(p.x, p.y, "fairy", "fairy", UT::irand(2, 6));
        }
    }

    for (int i = 0; i < 3; ++i) {
        const Point p{1187 + UT::rand(-40, 40), 1189 + UT::rand(-10, 10)};
        decor(p.x, p.y, "fish", "fairy_fish", 1);
    }
}

void Stats_MapParticles::forestDecor() {
    for (int i = 0; i < 3; ++i) decor(1180, 760, "fairy", "fairy", 2);
    static constexpr Point kPairs[] = {{1950, 925}, {2500, 1040}, {3245, 1020}};
    for (const Point& p : kPairs)
        for (int i = 0; i < 2; ++i) decor(p.x, p.y, "fairy", "fairy", 2);
}

// ---- per tick ----

void Stats_MapParticles::EnterFrame() {
    if (!enabled()) return;
    // Comes after the setting check, so the count stands still while effects are off and periods
    // resume where they stopped.
    ++counter_;
    static const MapRule kTicks[] = {
        {"guide", &Stats_MapParticles::guideTick},
        {"canyon", &Stats_MapParticles::canyonTick},
        {"gorge", &Stats_MapParticles::gorgeTick},
        {"factory", &Stats_MapParticles::factoryTick},
        {"cavesb", &Stats_MapParticles::cavesbTick},
        {"street", &Stats_MapParticles::streetTick},
        {"forest", &Stats_MapParticles::forestTick},
        {"caves", &Stats_MapParticles::cavesTick},
        {"junkyard", &Stats_MapParticles::junkyardTick},
        {"construction", &Stats_MapParticles::constructionTick},
        {"cqc", &Stats_MapParticles::cqcTick},
        {"frigate", &Stats_MapParticles::frigateTick},
        {"volcano", &Stats_MapParticles::volcanoTick},
    };
    runFor(kTicks);
}

// The tutorial's two fire sources, in battle layer coordinates; the lower
// one goes out after the fifth tutorial step.
void Stats_MapParticles::guideTick() {
    const bool lowerBurns = game_->guideStep <= kTutorialFireUntilStep;
    // Two overlapping periods make the fire uneven: in 30 ticks a source gets 6 + 5 = 11 flames,
    // two of them on the tick divisible by both.
    for (const int period : {5, 6}) {
        if (counter_ % period != 0) continue;
        game_->createParticle(1077, 1500, "move", 0, motion({0, -2}), "fire", "idle", 0, false);
        if (lowerBurns) game_->createParticle(1077, 1313, "move", 0, motion({0, -2}), "fire", "idle", 0, false);
    }
    if (chance(0.1f))
        burst(2, 10, [this] { game_->createParticle(1112, 1491, "spark", 0, nullptr, "ember", "idle", 0, false); });
}

void Stats_MapParticles::canyonTick() {
    constexpr Area kSky{250, 3500, 500, 1500};
    // Wind and dust roll separately, so at 0.3 each about 9% of ticks bring both and 49% neither.
    if (chance(0.3f)) {
        const Point p = randomIn(kSky);
        ambient(p.x, p.y, "move", 0, motion({-50, 0}), "wind");
    }
    if (chance(0.3f)) {
        const Point p = randomIn(kSky);
        ambient(p.x, p.y, "move", 0, motion({-30, 0}), "dust");
    }
}

void Stats_MapParticles::gorgeTick() {
    constexpr Area kSky{250, 2900, 80, 760};
    if (chance(0.2f)) {
        const Point p = randomIn(kSky);
        ambient(p.x, p.y, "move", 0, motion({-50, 0}), "wind");
    }
    if (chance(0.2f)) {
        const Point p = randomIn(kSky);
        ambient(p.x, p.y, "move", 0, motion({-30, 0}), "dust");
    }
}

void Stats_MapParticles::factoryTick() {
    if (!chance(0.3f)) return;
    const Point p = randomIn({345, 2750, 30, 50});
    // The cast drops the fraction, so a draw of 2.9 starts at frame 2, and frame 3 needs a draw of
    // exactly 3.
    ambient(p.x, p.y, "snow", 0, nullptr, "snowFall", static_cast<int>(UT::rand(1, 3)));
}

void Stats_MapParticles::cavesbTick() {
    if (chance(0.15f)) {
        const Point p = randomIn({60, 3600, 150, 200});
        ambient(p.x, p.y, "snow", 0, nullptr, "snowFall", static_cast<int>(UT::rand(1, 3)));
    }
    // Leaves the function, so anything added below depends on this roll as well; the snow has to
    // stay above it.
    if (!chance(0.05f)) return;
    // Battle layer coordinates.
    static constexpr Area kShine[] = {
        {155, 650, 630, 800}, {825, 1640, 684, 844}, {2100, 2800, 684, 844}, {3000, 3550, 630, 800}};
    // One roll serves all four areas: they shine on the same tick, about one in twenty, each at
    // its own random spot.
    for (const Area& a : kShine) {
        const Point p = randomIn(a);
        game_->createEffect(p.x, p.y, "shine", "idle", false);
    }
}

void Stats_MapParticles::streetTick() {
    for (int i = 0; i < 2; ++i) {
        // The casts are required: a braced list does not accept an int from a call where a float
        // is expected.
        const Point p{static_cast<float>(UT::irand(130, 1580)), static_cast<float>(UT::irand(190, 340))};
        ambient(p.x, p.y, "rain", 5, nullptr, "waterdrop");
    }
}

void Stats_MapParticles::forestTick() {
    for (int i = 0; i < 3; ++i) {
        const Point p{static_cast<float>(UT::irand(100, 3500)), static_cast<float>(UT::irand(250, 340))};
        ambient(p.x, p.y, "rain", 5, nullptr, "waterdrop");
    }
}

void Stats_MapParticles::cavesTick() {
    // Two per tick without any roll, each with its own sideways and vertical speed.
    for (int i = 0; i < 2; ++i) ambient(1380, 1100, "geiser", 0, motion({UT::rand(-1, 1), UT::rand(-15, -10)}), "Ice");
    static constexpr Drip kDrips[] = {
        {15, 1160, 582}, {16, 926, 300}, {18, 2600, 900}, {13, 1190, 800}, {10, 1450, 245}};
    drip(kDrips);
}

void Stats_MapParticles::junkyardTick() {
    struct Spout {
        Point at;
        float speedLow;
        float speedHigh;
    };
    static constexpr Spout kSpouts[] = {{{1522, 269}, 0, 3}, {{1682, 266}, -3, 0}, {{835, 558}, 0, 3}};
    for (const Spout& s : kSpouts) {
        if (!chance(0.1f)) continue;
        // Capturing s by reference works because burst calls the lambda before it returns. The
        // speed is drawn inside, so the sparks of one burst fan out instead of moving as one.
        burst(3, 10, [this, &s] {
            ambient(s.at.x, s.at.y, "spark", 10, motion({UT::rand(s.speedLow, s.speedHigh), 0}), "ember");
        });
    }
}

void Stats_MapParticles::constructionTick() {
    static constexpr Point kVents[] = {{3003, 1276}, {1337, 1090}, {1407, 1090}};
    // Runs every tick, giving three puffs per tick, each shifted by up to 30 sideways from its
    // vent.
    for (const Point& v : kVents) ambient(v.x + UT::rand(-30, 30), v.y, "move", 0, motion({0, -10}), "gas_big");
    if (chance(0.1f)) burst(3, 10, [this] { ambient(1318, 961, "spark", 10, nullptr, "ember"); });
    if (chance(0.1f))
        burst(3, 10, [this] { ambient(945, 1071, "spark", 10, motion({UT::rand(-6, -3), 0}), "ember"); });
}

void Stats_MapParticles::cqcTick() {
    // The two sources roll separately and have opposite speed signs, so their sparks fly in
    // opposite directions.
    if (chance(0.2f)) burst(5, 20, [this] { ambient(230, 182, "spark", 10, motion({UT::rand(0, 3), 0}), "ember"); });
    if (chance(0.2f))
        burst(5, 20, [this] { ambient(1175, 350, "spark", 10, motion({UT::rand(-5, 0), 0}), "ember"); });
}

void Stats_MapParticles::frigateTick() {
    static constexpr Drip kDrips[] = {
        {15, 890, 788}, {16, 1048, 788}, {18, 1657, 754}, {13, 2111, 788}, {10, 2437, 788}};
    // Must stay ahead of the roll below, which returns on about 70% of ticks and would otherwise
    // make the drips miss their periods.
    drip(kDrips);
    if (!chance(0.3f)) return;
    const Point p = randomIn({400, 3300, 200, 940});
    ambient(p.x, p.y, "move", 0, motion({-50, 0}), "wind");
}

void Stats_MapParticles::volcanoTick() {
    static constexpr Area kVents[] = {{870, 1090, 1290, 1300}, {1320, 1490, 1300, 1330}, {1700, 1940, 1280, 1300}};
    for (const Area& v : kVents) {
        // Each vent rolls for itself, so about half of the ticks (0.8 * 0.8 * 0.8 = 0.512) show no
        // new flame.
        if (!chance(0.2f)) continue;
        const Point p = randomIn(v);
        ambient(p.x, p.y, "move", 0, motion({UT::rand(-1, 1), UT::rand(-1, -2)}), "flame");
    }
}
