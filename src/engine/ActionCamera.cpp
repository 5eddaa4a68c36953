/*
 * Shows an orbit on a flat node by turning the progress into an angle and the angle's cosine into
 * the x scale. Clones take the constructor values and not the progress.
 */
#include "engine/ActionCamera.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    return createAutoreleased<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                       float deltaAngleX) {
    radius_ = radius;
    deltaRadius_ = deltaRadius;
    angleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    angleX_ = angleX;
    deltaAngleX_ = deltaAngleX;
    return ActionInterval::init(duration);
}

void OrbitCamera::update(float t) {
    // Must come before the scale, since getAngleZ reads progress_. From 0 by 120 degrees, t = 0.5
    // gives 60 and a scale of 0.5.
    progress_ = t;
    if (target_) target_->setScaleX(std::cos(degreesToRadians(getAngleZ())));
}

OrbitCamera* OrbitCamera::clone() const {
    return create(getDuration(), radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

} // namespace engine
