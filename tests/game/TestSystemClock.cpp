// The real clock the spins are seeded from, read against the machine's
// monotonic clock read here directly: the counter is that clock in
// nanoseconds, the tick count the same in milliseconds, a reseed takes the
// counter's low 32 bits as they are at that moment, and two spins at
// different times start from different seeds.

#include "game/TDigitGenerator.h"
#include "game/TSpinGame.h"
#include "game/TSystemClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

using namespace seven;

namespace {

std::uint64_t MonotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// Whether value lies in [from, to] counted upwards modulo 2^32, as 32-bit
// readings of a clock do when they wrap between the two.
bool WithinWrapping(std::uint32_t value, std::uint32_t from, std::uint32_t to)
{
    return static_cast<std::uint32_t>(value - from) <= static_cast<std::uint32_t>(to - from);
}

TEST(SystemClock, CountsTheMonotonicClockInNanoseconds)
{
    TSystemClock clock;
    std::uint64_t const before = MonotonicNanoseconds();
    auto const count = clock.HighResolutionCount();
    std::uint64_t const after = MonotonicNanoseconds();
    ASSERT_TRUE(count.has_value()) << "the counter could not be read";
    EXPECT_GE(*count, before);
    EXPECT_LE(*count, after);
}

TEST(SystemClock, TicksInMillisecondsOfTheSameClock)
{
    TSystemClock clock;
    auto const before = static_cast<std::uint32_t>(MonotonicNanoseconds() / 1'000'000u);
    std::uint32_t const ticks = clock.TickCount();
    auto const after = static_cast<std::uint32_t>(MonotonicNanoseconds() / 1'000'000u);
    EXPECT_TRUE(WithinWrapping(ticks, before, after)) << ticks << " ms, not within " << before << " to " << after;
}

TEST(SystemClock, AReseedTakesTheCountersLowBitsAtThatMoment)
{
    TSystemClock clock;
    TDigitGenerator generator(clock);
    for (int reseed = 0; reseed < 3; ++reseed) {
        auto const before = static_cast<std::uint32_t>(MonotonicNanoseconds());
        generator.Reseed();
        auto const after = static_cast<std::uint32_t>(MonotonicNanoseconds());
        EXPECT_TRUE(WithinWrapping(generator.Seed(), before, after))
            << "seed " << generator.Seed() << ", not within " << before << " to " << after;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(SystemClock, ReseedsLaterByTheTimeThatPassed)
{
    // Not before the wait, and by no more than the time measured around it.
    TSystemClock clock;
    TDigitGenerator generator(clock);
    std::uint64_t const start = MonotonicNanoseconds();
    generator.Reseed();
    std::uint32_t const first = generator.Seed();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    generator.Reseed();
    std::uint32_t const second = generator.Seed();
    std::uint64_t const elapsed = MonotonicNanoseconds() - start;
    auto const moved = static_cast<std::uint32_t>(second - first);
    EXPECT_GE(moved, 2'000'000u) << "the seed moved less than the 2 ms waited";
    EXPECT_LE(moved, elapsed);
}

// The seed three draws before this one: each draw multiplies by 134775813
// and adds 1 modulo 2^32, and an odd multiplier has an inverse modulo 2^32.
std::uint32_t ThreeDrawsBefore(std::uint32_t seed)
{
    std::uint32_t constexpr multiplier = 134'775'813u;
    std::uint32_t inverse = multiplier; // correct to 3 bits; each step doubles them
    for (int step = 0; step < 5; ++step)
        inverse *= 2u - multiplier * inverse;
    for (int draw = 0; draw < 3; ++draw)
        seed = (seed - 1u) * inverse;
    return seed;
}

TEST(SystemClock, EverySpinOfTheGameReseedsFromItAtThatMoment)
{
    // The game as the program makes it, on the real clock: the seed each spin
    // drew from lies between the readings taken around that spin, and two
    // spins 2 ms apart drew from seeds at least that far apart.
    TSpinGame game;
    std::uint32_t drawnFrom[2] {};
    for (auto& seed : drawnFrom) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        auto const before = static_cast<std::uint32_t>(MonotonicNanoseconds());
        game.Spin();
        auto const after = static_cast<std::uint32_t>(MonotonicNanoseconds());
        seed = ThreeDrawsBefore(game.Generator().Seed());
        EXPECT_TRUE(WithinWrapping(seed, before, after)) << "drew from " << seed << ", not within " << before << " to " << after;
        for (auto const& digit : game.Digits())
            EXPECT_TRUE(digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') << "\"" << digit << "\"";
    }
    EXPECT_GE(static_cast<std::uint32_t>(drawnFrom[1] - drawnFrom[0]), 2'000'000u);
}

}
