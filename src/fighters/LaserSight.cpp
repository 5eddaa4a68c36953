/*
 * Draws a gun's laser as a dot with a line stretched to the given ray length, and makes both
 * pulse. The sprites are built in onEnter, and EnterFrame does nothing until they exist and
 * attached is set from outside. Each tick sets visibility, length and glow, then hands the glow to
 * setOpt.
 */
#include "fighters/LaserSight.h"

#include "core/UT.h"

const float laser_startAngle = 0.32f;
const float laser_endAngle = 0.6f;
const float laser_changeAngle = 0.02f;

namespace {

// A 300 px ray stretches the line 2.2 times.
constexpr float kStretchPerPixel = 2.2f / 300;
constexpr float kLineHeight = 1.54f;
constexpr float kLineShare = 0.8f;

// Scales 0 to 1 onto a byte, dropping the fraction: 0.32 gives 81.
std::uint8_t opacityOf(float v) { return static_cast<std::uint8_t>(static_cast<int>(v * 255) % 256); }

} // namespace

LaserSight* LaserSight::create() { return engine::createAutoreleased<LaserSight>(); }

bool LaserSight::init() {
    if (!engine::Layer::init()) return false;
    line = nullptr;
    fadingOut = attached = false;
    glow = laser_startAngle;
    return true;
}

void LaserSight::onEnter() {
    engine::Layer::onEnter();
    // A layer can enter the scene more than once; the sprites are built the first time only.
    if (dot) return;
    dot = engine::Sprite::create("fight/LaserDot.png");
    addChild(dot);
    line = engine::Sprite::create("fight/LaserSight.png");
    // Anchored at its left end, the line grows away from the dot when stretched instead of to both
    // sides.
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(3, 3);
    dot->addChild(line);
    line->setScaleY(0.6f);
}

void LaserSight::EnterFrame(bool hidden, int, int, int x1, int y1, int x2, int y2) {
    if (!attached || !line) return;
    SetVisible(!hidden);
    const float length = UT::getDist(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                     static_cast<float>(y2));
    line->setScaleX(length * kStretchPerPixel);
    line->setScaleY(kLineHeight);
    // The glow turns round once it has passed a bound, so one way takes about 15 ticks.
    if (fadingOut) {
        glow -= laser_changeAngle;
        if (glow < laser_startAngle) fadingOut = false;
    } else {
        glow += laser_changeAngle;
        if (glow > laser_endAngle) fadingOut = true;
    }
    setOpt(glow);
    // The glow goes on pulsing while hidden; only the drawn opacity is forced to 0.
    if (hidden) setOpt(0);
}

void LaserSight::SetVisible(bool visible) {
    if (dot) dot->setVisible(visible);
    if (line) line->setVisible(visible);
}

void LaserSight::setOpt(float v) {
    if (dot) dot->setOpacity(opacityOf(v));
    if (line) line->setOpacity(static_cast<std::uint8_t>(static_cast<int>(v * 255 * kLineShare) % 256));
}
