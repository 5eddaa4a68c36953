#include "fighters/Status.h"

// The health bars are not drawn yet.
void Status::setHudStuff() { static_cast<void>(unit_); }
