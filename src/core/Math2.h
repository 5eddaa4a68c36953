#pragma once

// The game's one random source and its rounding helpers. Every random draw
// of the game goes through random0_1 (or UT::rand / UT::irand on top of it),
// so seeding the C library's generator once fixes the whole sequence.
class Math2 {
public:
    Math2() = delete;

    // lrand48() scaled to [0, 1) in single precision; an exact 0 comes back
    // as 0.01 and a draw that rounds up to 1 as 0.99.
    static float random0_1();

    // Nearest whole number, halves away from zero, in float arithmetic.
    static float iround(float x);
    // The same rule in double precision.
    static float round(double x);
    static float uabs(float x);
    static double uceil(double x);
};
