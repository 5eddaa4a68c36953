/*
 * Builds the prize record, moving the key text into place.
 */
#include "frontend/toolkit/SlotItem.h"

#include <utility>

SlotItem::SlotItem(int kind, std::string key, int level, int star)
    : kind(kind), key(std::move(key)), level(level), star(star) {}
