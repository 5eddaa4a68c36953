#pragma once

#include <cstdint>
#include <string>

class Game;

namespace e2e {

// A hash of a match as it runs: every fighter's position, health, team and
// match score at the ticks it is taken, then the end and the final scores.
// Floats go in by their bits, so any change to the simulation shows.
class MatchDigest {
public:
    void addTick(const Game& battle);
    void addEnd(const Game& battle);
    std::string hex() const;

private:
    void mix(std::uint64_t value);

    std::uint64_t hash_ = 14695981039346656037ull;
};

} // namespace e2e
