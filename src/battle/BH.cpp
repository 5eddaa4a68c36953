/*
 * A node whose per-tick call does nothing.
 */
#include "battle/BH.h"

void BH::EnterFrame() {}
