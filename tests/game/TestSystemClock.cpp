// The real clock the spins are seeded from, read against the machine's
// monotonic clock read here directly: the counter is that clock in
// nanoseconds, the tick count the same in milliseconds, a reseed takes the
// counter's low 32 bits as they are at that moment, and two spins at
// different times start from different seeds.

#include "game/TDigitGenerator.h"
#include "game/TSpinGame.h"
#include "game/TSystemClock.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// The system clock, with each counter reading it gives kept.
class RecordedSystemClock final : public TSeedClock {
public:
    std::vector<std::uint64_t> readings;

    std::optional<std::uint64_t> HighResolutionCount() override
    {
        auto const reading = m_clock.HighResolutionCount();
        if (reading)
            readings.push_back(*reading);
        return reading;
    }
    std::uint32_t TickCount() override { return m_clock.TickCount(); }

private:
    TSystemClock m_clock;
};

TEST(SystemClock, EverySpinOfTheGameReseedsFromItAtThatMoment)
{
    // The game on the real clock: each spin reads the clock while it runs,
    // and draws its digits from that reading; two spins 2 ms apart read it
    // at least that far apart.
    auto recorded = std::make_unique<RecordedSystemClock>();
    auto const& readings = recorded->readings;
    TSpinGame game(std::move(recorded));
    for (std::size_t spin = 0; spin < 2; ++spin) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::uint64_t const before = MonotonicNanoseconds();
        game.Spin();
        std::uint64_t const after = MonotonicNanoseconds();
        ASSERT_EQ(readings.size(), spin + 1) << "one reading of the clock at each spin";
        EXPECT_GE(readings.back(), before);
        EXPECT_LE(readings.back(), after);

        test::FakeClock sameReading;
        sameReading.counter = readings.back();
        TDigitGenerator generator(sameReading);
        generator.Reseed();
        for (auto const& digit : game.Digits())
            EXPECT_EQ(digit, std::to_string(generator.DrawBelow(10))) << "not the digits of the reading at this spin";
    }
    EXPECT_GE(readings[1] - readings[0], 2'000'000u);
}

}
