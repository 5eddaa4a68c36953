/*
 * Blinks three offset rows of dots along a straight line so that they seem to march. Create only
 * stores the two ends; the first onEnter lays out the points and sprites and starts the timer, and
 * built_ keeps a later onEnter from doing it twice. From then on animate changes visibility alone,
 * and no sprite moves.
 */
#include "frontend/toolkit/MovingDot.h"

#include <cmath>

#include "core/UT.h"

namespace {

constexpr int kA = 0;
constexpr int kB = 1;
constexpr int kC = 2;

// The window around the end is 10 units across, wider than a step of 6, so the march does not jump
// over it. On a level line with 20 to go, the steps leave 14, 8 and 2, and 2 ends the path.
bool arrived(const engine::Vec2& point, const engine::Vec2& to) {
    return std::fabs(point.x - to.x) <= MovingDot::kArrival && std::fabs(point.y - to.y) <= MovingDot::kArrival;
}

// A step of `length` from `point` toward `to`. UT::getXY answers its y
// negated inside the quadrants but not on the vertical axis, where the
// step would lead away from `to` for ever; there it is turned toward `to`.
engine::Vec2 stepToward(const engine::Vec2& point, const engine::Vec2& to, float length) {
    float dx = 0;
    float dy = 0;
    UT::getXY(point, to, static_cast<int>(length), dx, dy);
    engine::Vec2 step(dx, -dy);
    if (dx == 0 && (to.y - point.y) * step.y < 0) step.y = -step.y;
    return point + step;
}

} // namespace

MovingDot* MovingDot::Create(const engine::Vec2& from, const engine::Vec2& to) {
    return engine::createAutoreleased<MovingDot>(from, to);
}

bool MovingDot::init(const engine::Vec2& from, const engine::Vec2& to) {
    if (!engine::Node::init()) return false;
    from_ = from;
    to_ = to;
    return true;
}

void MovingDot::onEnter() {
    engine::Node::onEnter();
    if (built_) return;
    built_ = true;
    buildPath();
    phase_ = 1;
    schedule(&MovingDot::animate, kInterval);
}

void MovingDot::buildPath() {
    // A path to its own start has no points to march along.
    if (from_ == to_) return;
    // The starts lie 2 and 4 units along, so the sets begin at 6, 8 and 10 and set A goes on at
    // 12, an even gap of 2.
    const engine::Vec2 b = stepToward(from_, to_, kSetOffset);
    const engine::Vec2 c = stepToward(b, to_, kSetOffset);
    points_[kA] = pathFrom(from_);
    points_[kB] = pathFrom(b);
    points_[kC] = pathFrom(c);
    for (int set = 0; set < kSets; ++set) addDots(set);
}

std::vector<engine::Vec2> MovingDot::pathFrom(engine::Vec2 point) const {
    std::vector<engine::Vec2> path;
    do {
        point = stepToward(point, to_, kPitch);
        path.push_back(point);
    } while (!arrived(point, to_));
    return path;
}

void MovingDot::addDots(int set) {
    const std::vector<engine::Vec2>& path = points(set);
    // The first and last points get no dot, so a path of two points or fewer shows none.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        engine::Sprite* dot = engine::Sprite::create("ui/main/dot.png");
        dot->setPosition(path[i]);
        addChild(dot);
        dots_[static_cast<std::size_t>(set)].emplace_back(dot);
    }
}

void MovingDot::showSet(int set, bool shown) {
    for (const engine::RefPtr<engine::Sprite>& dot : dots(set)) dot->setVisible(shown);
}

// Set A stays lit. Starting from phase 1, the ticks show A, B and C, then A and C, then A and B,
// and repeat.
void MovingDot::animate(float) {
    showSet(kA, true);
    showSet(kB, false);
    showSet(kC, false);
    switch (phase_) {
    case 0:
        showSet(kB, true);
        phase_ = 1;
        break;
    case 1:
        showSet(kB, true);
        showSet(kC, true);
        phase_ = 2;
        break;
    default:
        showSet(kC, true);
        phase_ = 0;
        break;
    }
}
