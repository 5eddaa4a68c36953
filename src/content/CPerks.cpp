/*
 * Takes both perk strings by value and moves them into the tier.
 */
#include "content/CPerks.h"

#include <utility>

CPerks::CPerks(std::string first_, std::string second_, int choice_)
    : first(std::move(first_)), second(std::move(second_)), choice(choice_) {}
