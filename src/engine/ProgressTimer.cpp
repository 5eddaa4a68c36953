/*
 * Draws a percentage-dependent part of another sprite. Percentage, midpoint and change rate are
 * clamped when they are set, so the geometry can take them as being in range. On each draw,
 * getVisibleRect turns them into a rectangle in node space, and the sprite's drawRegion cuts its
 * image to that rectangle, tinted with the colours and opacities of both nodes multiplied.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// NaN needs its own test: comparisons with it are false, so std::clamp would hand it back
// unchanged.
float clamp(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

Vec2 clampUnit(const Vec2& v) { return {clamp(v.x, 0, 1), clamp(v.y, 0, 1)}; }

// Centres a span of `length` on `middle`, then slides it back inside 0..1.
std::pair<float, float> span(float middle, float length) {
    float low = middle - length / 2;
    float high = middle + length / 2;
    // A middle of 0 with length 0.4 starts as -0.2..0.2 and becomes 0..0.4, so the length survives
    // the slide.
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    return {std::max(low, 0.0f), high};
}

std::uint8_t scale(std::uint8_t value, std::uint8_t by) { return static_cast<std::uint8_t>(value * by / 255); }

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite ? sprite : Sprite::create();
    setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = clamp(percentage, 0, 100); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = clampUnit(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { barChangeRate_ = clampUnit(rate); }

Rect ProgressTimer::barRect() const {
    // At 25% with a change rate of 0.5, the length is 1 - 0.5 + 0.125 = 0.625 of the axis, so the
    // bar starts half full and not at nothing.
    float alpha = percentage_ / 100;
    Vec2 middle = reverse_ ? Vec2(1 - midpoint_.x, 1 - midpoint_.y) : midpoint_;
    // An axis that does not change stays whole; one that does grows with alpha.
    auto [minX, maxX] = span(middle.x, 1 - barChangeRate_.x + alpha * barChangeRate_.x);
    auto [minY, maxY] = span(middle.y, 1 - barChangeRate_.y + alpha * barChangeRate_.y);
    const Size& size = getContentSize();
    return {minX * size.width, minY * size.height, (maxX - minX) * size.width, (maxY - minY) * size.height};
}

Rect ProgressTimer::getVisibleRect() const {
    if (percentage_ <= 0) return {};
    if (type_ == Type::Bar) return barRect();
    return {Vec2(), getContentSize()};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld) {
    Rect visible = getVisibleRect();
    if (visible.size.width <= 0 || visible.size.height <= 0) return;
    Color3B own = getDisplayedColor();
    const Color3B& sprite = sprite_->getColor();
    Color4B tint(Color3B{scale(own.r, sprite.r), scale(own.g, sprite.g), scale(own.b, sprite.b)},
                 scale(getDisplayedOpacity(), sprite_->getOpacity()));
    sprite_->drawRegion(renderer, toWorld, visible, tint);
}

} // namespace engine
