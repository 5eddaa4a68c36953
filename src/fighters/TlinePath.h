#pragma once

// One point of a drifting tracer of the line shots.
struct TlinePath {
    TlinePath(float x, float y, float drift) : x(x), y(y), drift(drift) {}

    float x;
    float y;
    float drift;
};
