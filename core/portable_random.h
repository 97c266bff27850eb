#pragma once

// A random number generator whose output is fixed by its definition, not by the standard
// library at hand: std::uniform_int_distribution may give other numbers on another
// compiler, and a seeded weight sampling must give the same bits on every machine.
//
// O'Neill's PCG32 (XSH RR output of a 64-bit linear congruential state), with a stream
// selector, so that every sample draws from a stream of its own and the samples do not
// depend on how many threads drew them.

#include <cstdint>

namespace tavimo::core {

class Pcg32 {
public:
    Pcg32(std::uint64_t seed, std::uint64_t stream);

    std::uint32_t next();

    // Uniform in [0, bound), bound > 0, without modulo bias (rejects the few lowest
    // outputs that would favour small values).
    std::uint32_t below(std::uint32_t bound);

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 0; // odd
};

} // namespace tavimo::core
