#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {

// Shows part of a sprite by percentage. A bar reveals a rectangle that grows
// from `midpoint` along the axes `barChangeRate` lets change (0 keeps the
// axis whole, 1 lets it grow fully); reversing mirrors the midpoint, so the
// bar grows from the other side. Radial timers show the whole sprite while
// the percentage is above zero.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // A null sprite gives a timer over an empty sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Both clamped to 0..1 per axis, in content-size fractions from the bottom left.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // What is shown, in node space; empty at 0%.
    Rect getVisibleRect() const;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    Rect barRect() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

} // namespace engine
