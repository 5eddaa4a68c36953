/*
 * Makes a record from the default values written beside the fields in the class.
 */
#include "content/TExtra.h"

TExtra::TExtra() = default;
