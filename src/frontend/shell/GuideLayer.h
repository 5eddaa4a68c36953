#pragma once

// The tutorial overlay. While one is up (or a screen holds the lock for a
// slide of its own), the screens under it ignore the player's taps.
class GuideLayer {
public:
    GuideLayer() = delete;

    static bool is_showing;
};
