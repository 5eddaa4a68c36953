/*
 * Folds a match into one 64-bit hash, value by value. The order counts, so two digests can be
 * compared only if they were taken at the same ticks with the fields mixed in the same order.
 */
#include "MatchDigest.h"

#include <bit>
#include <cstdio>

#include "battle/Game.h"
#include "battle/Hud.h"
#include "fighters/AI.h"
#include "fighters/Status.h"

namespace e2e {

namespace {

std::uint64_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// Going through 32 unsigned bits stops sign extension: -1 goes in as 0xffffffff, with the upper
// four bytes zero.
std::uint64_t signedBits(int value) { return static_cast<std::uint32_t>(value); }

} // namespace

void MatchDigest::addTick(const Game& battle) {
    mix(signedBits(battle.tick));
    for (const AI* fighter : battle.units) {
        mix(bitsOf(fighter->getPositionX()));
        mix(bitsOf(fighter->getPositionY()));
        mix(bitsOf(fighter->status->health));
        mix(signedBits(fighter->team));
        mix(signedBits(fighter->matchScore));
    }
}

void MatchDigest::addEnd(const Game& battle) {
    mix(signedBits(battle.tick));
    mix(battle.ended ? 1 : 0);
    mix(battle.hud && battle.hud->won ? 1 : 0);
    for (const AI* fighter : battle.units) mix(signedBits(fighter->matchScore));
}

std::string MatchDigest::hex() const {
    // Sixteen hex digits and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

// FNV-1a over the value's eight bytes.
void MatchDigest::mix(std::uint64_t value) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    // Shifting takes the lowest byte first whatever the machine's byte order.
    for (int byte = 0; byte < 8; ++byte) {
        hash_ ^= (value >> (8 * byte)) & 0xff;
        hash_ *= kPrime;
    }
}

} // namespace e2e
