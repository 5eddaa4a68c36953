/*
 * Shared steps of the shots that cross their whole range in one call. The march moves the shot and
 * tests for hits, the hit is applied, the length is measured from the start to where the shot
 * stopped, and a drawer is made; the trail and beam helpers then draw through that drawer, so it
 * must exist before they are called.
 */
#include <cmath>

#include "battle/Game.h"
#include "content/Stats_Guns.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "fighters/Bullet.h"
#include "fighters/BulletDraw.h"

namespace {

constexpr float kTrailSpacing = 30;
constexpr float kDriftLow = 0.2f;
constexpr float kDriftHigh = 0.5f;
constexpr float kDriftSpreadOff = 0.2f;
constexpr float kDriftAtOnce = 10;

engine::Vec2 jittered(float x, float y) { return {x + UT::rand(-1, 1), y + UT::rand(-1, 1)}; }

} // namespace

bool Bullet::march(const std::function<void()>& onStep) {
    // The division is cut to whole steps: a range of 95 gives 9 steps, one below 10 gives none.
    const int steps = static_cast<int>(rangePx / 10);
    for (int i = 0; i < steps; ++i) {
        x += vx;
        y += vy;
        // Runs before the hit test, so the point where the shot hits is recorded too.
        if (onStep) onStep();
        if (hitTestAll(0, 0, false)) return true;
    }
    return false;
}

bool Bullet::marchBeams(std::vector<engine::Vec2>& beam1, std::vector<engine::Vec2>& beam2) {
    return march([&] {
        beam1.push_back(jittered(x, y));
        beam2.push_back(jittered(x, y));
    });
}

bool Bullet::resolveLine(bool removeOnHit) {
    march();
    doHitEffect(false, removeOnHit);
    length = measureLength();
    // Checked only after the hit effect, so that call is made even for a shot with no step to
    // march.
    if (!marches()) {
        removeMe();
        return false;
    }
    newDrawer();
    return true;
}

bool Bullet::marches() const { return static_cast<int>(rangePx / 10) > 0; }

BulletDraw& Bullet::newDrawer() {
    // The old drawer leaves the layer before the reference is replaced; otherwise the layer would
    // keep showing it.
    if (drawer) drawer->removeFromParent();
    drawer = BulletDraw::create();
    game->effectLayer->addChild(drawer.get());
    return *drawer;
}

float Bullet::measureLength() const { return Math2::iround(std::hypot(x - startX, y - startY)); }

engine::Vec2 Bullet::alongLine(float distance) const {
    return {startX + UT::xMoveToRot(heading, distance), startY + UT::yMoveToRot(heading, distance)};
}

std::vector<TlinePath> Bullet::buildTrail(bool drifting) const {
    const auto drift = [drifting] {
        return drifting ? UT::rand(kDriftLow, kDriftHigh) : UT::rand(-kDriftSpreadOff, kDriftSpreadOff);
    };
    std::vector<TlinePath> trail{{startX, startY, drift()}};
    // A length of 70 adds points at 0, 30 and 60, so with the start and the end the trail has
    // five; the one at 0 repeats the start with its own drift.
    for (float d = 0; d < length; d += kTrailSpacing) {
        const engine::Vec2 at = alongLine(d);
        trail.emplace_back(at.x, at.y, drift());
    }
    trail.emplace_back(x, y, drift());
    if (drifting) {
        for (TlinePath& point : trail) {
            // One drift value moves both axes, so a drifting point shifts 2 to 5 px along each.
            point.x += point.drift * kDriftAtOnce;
            point.y += point.drift * kDriftAtOnce;
        }
    }
    return trail;
}

void Bullet::drawTrail(const std::vector<TlinePath>& trail) {
    if (trail.empty()) return;
    drawer->moveTo(trail.front().x, trail.front().y);
    for (std::size_t i = 1; i < trail.size(); ++i) drawer->lineTo(trail[i].x, trail[i].y);
}

void Bullet::drawBeam(std::vector<engine::Vec2>& beam) {
    if (beam.empty()) return;
    drawer->moveTo(beam.front().x, beam.front().y);
    for (std::size_t i = 1; i < beam.size(); ++i) {
        // The moved point is written back, so the caller's list changes with every drawing.
        beam[i] = jittered(beam[i].x, beam[i].y);
        drawer->lineTo(beam[i].x, beam[i].y);
    }
}
