#pragma once

#include <cstdint>

namespace seven::test {

// Clock readings whose spins the tests know, each with the three digits it
// draws; the digit generator's own test holds each to its digits.
class KnownSeeds {
public:
    // 7, 1, 7: a win, a seven first and last.
    static constexpr std::uint32_t Winning = 23;
    // 0, 0, 8: no seven.
    static constexpr std::uint32_t Losing = 0;
    // 7, 9, 0: another win, a seven first only.
    static constexpr std::uint32_t SevenFirst = 24;
    // 5, 7, 3
    static constexpr std::uint32_t SevenInTheMiddle = 19;
    // 8, 6, 7
    static constexpr std::uint32_t SevenLast = 26;
    // 7, 7, 3
    static constexpr std::uint32_t TwoSevens = 25;
    // 9, 2, 5: the highest reading, no seven.
    static constexpr std::uint32_t Highest = 4'294'967'295u;
};

}
