/*
 * Turns one touch into a press, a run of aim angles and a release, sent through fireCallback.
 * onTouchBegan moves the layer under the finger, onTouchMoved updates the offset and angle, and
 * onTouchEnded reports the release. All three go through callDirectionFun, which uses direction,
 * centreReported and lastReported to drop repeats. The offset is not passed along: a receiver
 * reads aimX and aimY from the layer.
 */
#include "battle/JoyFireLayer.h"

#include <cmath>
#include <cstdint>

#include "battle/Game.h"
#include "battle/Joystick.h"
#include "core/UT.h"
#include "engine/Director.h"
#include "fighters/AI.h"
#include "fighters/Guns.h"
#include "fighters/Status.h"

namespace {

constexpr float kClaimedDeadZone = 20;
constexpr float kAngleStep = 0.5f;

enum FireDirection : int { kReleased = 0, kUp = 1, kDown = 2, kLeft = 3, kRight = 4, kCentre = 9 };

// Both bounds are outside the sector.
struct Sector {
    float above;
    float below;
    FireDirection direction;
};

// Right and left each span 135 degrees, up and down 45, so 60 degrees is still right and 90 is up.
// Left needs two rows because atan2 jumps from 180 to -180 there.
constexpr Sector kSectors[] = {
    {-67.5f, 67.5f, kRight}, {67.5f, 112.5f, kUp}, {112.5f, 180, kLeft}, {-180, -112.5f, kLeft}, {-112.5f, -67.5f, kDown},
};

// These exact angles leave the direction as it was.
constexpr float kKeptAngles[] = {-157.5f, -112.5f, -67.5f, -22.5f, 67.5f, 112.5f, 145, 180, -180};

float lengthOf(engine::Vec2 v) { return std::hypot(v.x, v.y); }

bool isKeptAngle(float a) {
    for (float kept : kKeptAngles)
        if (a == kept) return true;
    return false;
}

// Differences of the wrapping millisecond counter.
int millisSince(int earlier, int now) {
    // Unsigned subtraction stays right across the wrap: from 2147483647 to -2147483648 is 1 ms.
    return static_cast<int>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(earlier));
}

} // namespace

JoyFireLayer* JoyFireLayer::Create(Game* game, const std::string& ringPicture, const std::string& knobPicture) {
    JoyFireLayer* layer = engine::createAutoreleased<JoyFireLayer>();
    if (!layer) return nullptr;
    layer->game = game;
    if (!layer->initWithJoyFireLayer(ringPicture, knobPicture)) return nullptr;
    return layer;
}

bool JoyFireLayer::initWithJoyFireLayer(const std::string& ringPicture, const std::string& knobPicture) {
    ring = engine::Sprite::create(ringPicture);
    knob = engine::Sprite::create(knobPicture);
    addChild(ring, 0);
    addChild(knob, 1);
    autoPosition = true;
    return true;
}

void JoyFireLayer::setDieRadius(float radius) {
    knobRadius = radius;
    knobRadiusSet = true;
}

void JoyFireLayer::setVisibleJoystick(bool visible) {
    ring->setVisible(visible);
    knob->setVisible(visible);
}

float JoyFireLayer::FCC_RADIANS_TO_DEGREES(float radians) {
    return static_cast<float>(static_cast<double>(radians) * 57.29577951);
}

bool JoyFireLayer::playerMayAim() const {
    const AI* player = game->player;
    return player && !player->isDead() && !game->paused && player->status->frozenTimer == 0;
}

bool JoyFireLayer::takeTap(engine::Vec2 location) {
    const int now = UT::getSecTime();
    const int x = static_cast<int>(location.x);
    const int y = static_cast<int>(location.y);
    const int distance = static_cast<int>(std::hypot(static_cast<double>(x - lastTapX), static_cast<double>(y - lastTapY)));
    // Both limits are inclusive and the distance is cut to whole pixels: 11 across and 11 up is
    // 15.56, taken as 15, and passes. A double tap does not replace the stored tap, so a third
    // quick tap is measured against the first.
    if (millisSince(lastTapTime, now) <= kDoubleTapMillis && distance <= kDoubleTapDistance) return true;
    lastTapTime = now;
    lastTapX = x;
    lastTapY = y;
    return false;
}

bool JoyFireLayer::onTouchBegan(engine::Touch* touch) {
    if (game && !playerMayAim()) return false;
    const engine::Vec2 location = touch->getLocation();
    // Tested before the screen-half check, so double taps count on the left half too.
    if (doubleTapCallback && takeTap(location)) {
        doubleTapCallback();
        return false;
    }
    if (!fireCallback) return false;
    if (location.x < engine::Director::getInstance()->getWinSize().width / 2) return false;
    deadZoneRadius = kClaimedDeadZone;
    touching = true;
    centreReported = false;
    // With the layer's origin at the touch point, later convertToNodeSpace results are offsets
    // from where the finger landed.
    setPosition(getParent() ? getParent()->convertToNodeSpace(location) : location);
    direction = kCentre;
    callDirectionFun();
    aimX = aimY = 0;
    return true;
}

int JoyFireLayer::aimLength() const {
    if (!game || !game->player) return kDefaultAimLength;
    const Stats_Guns* gun = game->player->guns->current();
    const int reach = gun ? static_cast<int>(gun->aimReach) : 0;
    // A reach below 1 is cut to 0 and so also falls back to the default.
    return reach != 0 ? reach : kDefaultAimLength;
}

void JoyFireLayer::onTouchMoved(engine::Touch* touch) {
    touching = true;
    const engine::Vec2 offset = convertToNodeSpace(touch->getLocation());
    if (deadZoneRadius > 0 && lengthOf(offset) < deadZoneRadius) {
        // The aim offset is left alone here, so sliding back to the centre does not cancel an aim
        // already taken.
        if (direction != kReleased) {
            direction = kCentre;
            callDirectionFun();
        }
        knob->setPosition(offset);
        return;
    }
    float x = 0;
    float y = 0;
    UT::getXY({0, 0}, offset, aimLength(), x, y);
    aimX = static_cast<int>(x);
    aimY = static_cast<int>(y);
    changeAngle(offset);
    // Comes last because the callback may read the offset, and the angle must be current.
    callDirectionFun();
}

void JoyFireLayer::onTouchEnded(engine::Touch*) {
    touching = false;
    knob->setPosition(0, 0);
    if (direction == kReleased) return;
    direction = kReleased;
    callDirectionFun();
}

void JoyFireLayer::changeAngle(engine::Vec2 offset) {
    const float a = FCC_RADIANS_TO_DEGREES(std::atan2(offset.y, offset.x));
    if (!isKeptAngle(a))
        for (const Sector& sector : kSectors)
            if (a > sector.above && a < sector.below) direction = sector.direction;
    // Updated even for a kept angle; -90 becomes 270.
    angle = a < 0 ? a + 360 : a;
}

void JoyFireLayer::send(float value) {
    lastReported = value;
    fireCallback(value);
}

void JoyFireLayer::callDirectionFun() {
    if (!fireCallback) return;
    if (direction == kCentre) {
        if (centreReported) return;
        centreReported = true;
        if (lastReported != Joystick::kFirePress) send(Joystick::kFirePress);
    } else if (direction == kReleased) {
        // Measured from the last value sent, so slow drift adds up: after 90, 90.4 is held back
        // and 90.6 goes out.
        if (lastReported != Joystick::kFireRelease) send(Joystick::kFireRelease);
    } else if (std::fabs(angle - lastReported) > kAngleStep) {
        send(angle);
    }
}
