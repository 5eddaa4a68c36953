#pragma once

// A bounded value: lower and upper bound and the current value in between
// (killstreak and status bars).
struct Range {
    float lower = 0;
    float upper = 0;
    float current = 0;

    Range(float lower_, float upper_, float current_) : lower(lower_), upper(upper_), current(current_) {}
};
