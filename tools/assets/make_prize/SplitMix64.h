#pragma once

#include <cstdint>

namespace seven {

// A small seeded generator; Mix() alone also serves as a counter-based hash, so
// that per-pixel randomness does not depend on the order pixels are visited in.
class SplitMix64 {
public:
    explicit constexpr SplitMix64(std::uint64_t seed)
        : m_state(seed)
    {
    }

    constexpr std::uint64_t Next()
    {
        m_state += Increment;
        return Mix(m_state);
    }

    static constexpr std::uint64_t Mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Maps the top 53 bits to a double in [0, 1).
    static constexpr double ToUnit(std::uint64_t bits)
    {
        return static_cast<double>(bits >> 11) * 0x1.0p-53;
    }

private:
    static constexpr std::uint64_t Increment = 0x9e3779b97f4a7c15ULL;

    std::uint64_t m_state;
};

}
