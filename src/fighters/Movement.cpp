#include "fighters/Movement.h"

// Fighters do not move yet.
void Movement::doJump(int kind) {
    static_cast<void>(unit_);
    static_cast<void>(kind);
}
