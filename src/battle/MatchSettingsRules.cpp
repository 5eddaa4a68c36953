#include "battle/MatchSettings.h"

// Sides, scores and the end of the match are not decided yet.
void MatchSettings::Init() {
    static_cast<void>(game_);
    ready_ = true;
}

void MatchSettings::EnterFrame() { ++frameCount_; }
