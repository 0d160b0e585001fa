#pragma once

#include "game/TSeedClock.h"

namespace seven::test {

// A clock that reads exactly what the test sets, so that a spin starts from a
// known seed.
class FakeClock final : public TSeedClock {
public:
    std::optional<std::uint64_t> counter { 0 };
    std::uint32_t ticks { 0 };
    int reads { 0 };

    std::optional<std::uint64_t> HighResolutionCount() override
    {
        ++reads;
        return counter;
    }
    std::uint32_t TickCount() override { return ticks; }
};

}
