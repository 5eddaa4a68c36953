#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// A camera orbiting the target: over the duration the turn about the
// vertical axis goes from angleZ by deltaAngleZ degrees. The 2D stand-in
// shows the turn as the target's width: its x scale is the cosine of the
// angle (edge-on at 90), so a target turned this way keeps no x scale of
// its own. The radius and the tilt (angleX) are kept as given and change
// nothing that shows.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);

    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);
    void update(float t) override;
    OrbitCamera* clone() const override;

    // The turn about the vertical axis now, degrees.
    float getAngleZ() const { return angleZ_ + deltaAngleZ_ * progress_; }
    float getRadius() const { return radius_ + deltaRadius_ * progress_; }

private:
    float radius_ = 1;
    float deltaRadius_ = 0;
    float angleZ_ = 0;
    float deltaAngleZ_ = 0;
    float angleX_ = 0;
    float deltaAngleX_ = 0;
    float progress_ = 0;
};

} // namespace engine
