#include "core/portable_random.h"

namespace tavimo::core {

namespace {

// The multiplier of Knuth's MMIX generator, as PCG's reference code uses it.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

} // namespace

Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : m_increment((stream << 1U) | 1U)
{
    // The reference seeding: step once, add the seed, step again.
    next();
    m_state += seed;
    next();
}

std::uint32_t Pcg32::next()
{
    const std::uint64_t old = m_state;
    m_state = old * kMultiplier + m_increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

std::uint32_t Pcg32::below(std::uint32_t bound)
{
    const std::uint32_t threshold = (0U - bound) % bound;
    for (;;) {
        const std::uint32_t value = next();
        if (value >= threshold) {
            return value % bound;
        }
    }
}

} // namespace tavimo::core
