/*
 * Compares two bag rows for sorting; equal rows answer false both ways, as std::sort requires.
 */
#include "frontend/toolkit/TBagItem.h"

bool TBagItem::sortBag(const TBagItem* a, const TBagItem* b) {
    if (a->rarity != b->rarity) return a->rarity > b->rarity;
    return a->level > b->level;
}
