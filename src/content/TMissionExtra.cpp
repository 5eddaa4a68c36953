/*
 * Makes a record from the defaults in the class, which stand for no special rules.
 */
#include "content/TMissionExtra.h"

TMissionExtra::TMissionExtra() = default;
