#pragma once

#include <cmath>

namespace engine {

// The library's sine, cosine and arc tangent, skipped for the unturned
// angles most transforms have: at +0 and -0 the library gives exactly
// these values, so results keep every bit.
inline float sinOf(float radians) { return radians == 0 ? radians : std::sin(radians); }
inline float cosOf(float radians) { return radians == 0 ? 1.0f : std::cos(radians); }
inline float atan2Of(float y, float x) { return y == 0 && x > 0 ? y : std::atan2(y, x); }

} // namespace engine
