/*
 * Builds a reward as either a key or an amount, with isString telling which.
 */
#include "content/TMixIntStr.h"

#include <utility>

TMixIntStr::TMixIntStr(std::string key_) : isString(1), key(std::move(key_)), amount(-1) {}

TMixIntStr::TMixIntStr(int amount_) : isString(0), amount(amount_) {}

// Any keyed reward gives true, even with an empty key, and so does an amount of 5 or -1.
bool TMixIntStr::isZero() const {
    return isString == 1 || amount != 0;
}
