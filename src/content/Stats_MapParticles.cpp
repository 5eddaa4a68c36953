#include "content/Stats_MapParticles.h"

// No ambience is drawn yet.
void Stats_MapParticles::mapInit() { static_cast<void>(game_); }

void Stats_MapParticles::EnterFrame() {}
