#pragma once

#include <array>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

// A dotted path from one point to another whose dots march toward the end:
// three sets of points 6 units apart, offset by 2 units from each other,
// shown in turn every 0.1 s.
class MovingDot : public engine::Node {
public:
    static constexpr int kSets = 3;
    static constexpr float kPitch = 6;
    static constexpr float kSetOffset = 2;
    // A point this close to the end on both axes is the last one.
    static constexpr float kArrival = 5;
    static constexpr float kInterval = 0.1f;

    static MovingDot* Create(const engine::Vec2& from, const engine::Vec2& to);
    using engine::Node::init;
    bool init(const engine::Vec2& from, const engine::Vec2& to);

    void onEnter() override;

    // The path points of set 0 (A), 1 (B) or 2 (C) and their dots.
    const std::vector<engine::Vec2>& points(int set) const { return points_[static_cast<std::size_t>(set)]; }
    const std::vector<engine::RefPtr<engine::Sprite>>& dots(int set) const {
        return dots_[static_cast<std::size_t>(set)];
    }
    int getPhase() const { return phase_; }

    // One step of the march.
    void animate(float dt);

private:
    void buildPath();
    std::vector<engine::Vec2> pathFrom(engine::Vec2 point) const;
    void addDots(int set);
    void showSet(int set, bool shown);

    engine::Vec2 from_;
    engine::Vec2 to_;
    std::array<std::vector<engine::Vec2>, kSets> points_;
    std::array<std::vector<engine::RefPtr<engine::Sprite>>, kSets> dots_;
    int phase_ = 0;
    bool built_ = false;
};
