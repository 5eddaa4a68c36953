#pragma once

// The motion a particle is created with; the particle owns it.
class TParticleObject {
public:
    TParticleObject() = default;
    TParticleObject(float horizontal, float vertical) : verticalSpeed(vertical), horizontalSpeed(horizontal) {}

    float baseAngle = 0;
    float facing = 0;
    float wobbleA = 0;
    float wobbleB = 0;
    float verticalSpeed = 0;
    float horizontalSpeed = 0;
};
