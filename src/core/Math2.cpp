/*
 * Scales lrand48 draws to floats that are never exactly 0 or 1, and wraps the C library's rounding
 * functions.
 */
#include "core/Math2.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kDrawScale = 1.0f / 2147483648.0f; // 2^-31, exact in float
constexpr float kLowestDraw = 0.01f;
constexpr float kHighestDraw = 0.99f;

} // namespace

float Math2::random0_1() {
    const float r = static_cast<float>(lrand48()) * kDrawScale;
    // lrand48 stays below 2^31, but its highest values round up to 2^31 as a float, and the
    // product is then exactly 1.
    if (r >= 1.0f) return kHighestDraw;
    if (r <= 0.0f) return kLowestDraw;
    return r;
}

float Math2::iround(float x) {
    // 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3.
    return x > 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
}

float Math2::round(double x) {
    return static_cast<float>(x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5));
}

float Math2::uabs(float x) {
    return std::fabs(x);
}

double Math2::uceil(double x) {
    return std::ceil(x);
}
