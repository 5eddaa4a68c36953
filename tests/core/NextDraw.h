#pragma once

#include <cstdint>
#include <cstdlib>

namespace testsupport {

// Puts the C library's 48-bit generator into the state whose next lrand48()
// answers `value` (0 .. 2^31 - 1), so edge draws can be tested on the real
// path. lrand48 steps x' = a x + c (mod 2^48) and answers the top 31 bits of x'.
inline void setNextDraw(long value) {
    constexpr std::uint64_t a = 0x5DEECE66DULL;
    constexpr std::uint64_t c = 0xB;
    constexpr std::uint64_t mask = (std::uint64_t{1} << 48) - 1;
    std::uint64_t inverse = a; // Newton steps double the correct low bits
    for (int i = 0; i < 5; ++i) inverse *= 2 - a * inverse;
    const std::uint64_t next = static_cast<std::uint64_t>(value) << 17;
    const std::uint64_t state = (inverse * (next - c)) & mask;
    unsigned short seed[3] = {static_cast<unsigned short>(state & 0xFFFF),
                              static_cast<unsigned short>((state >> 16) & 0xFFFF),
                              static_cast<unsigned short>((state >> 32) & 0xFFFF)};
    seed48(seed);
}

} // namespace testsupport
