/*
 * Checks the digits a spin is made of by fixing the clock they are seeded from. A test puts a
 * value in a FakeClock, calls Reseed on a TDigitGenerator built on that clock, then draws or looks
 * at Seed. Reseed has to come first, as it brings the clock's value into the seed. The last test
 * walks the whole 32-bit seed range and so runs far longer than the rest.
 */
#include "game/TDigitGenerator.h"
#include "tests/support/FakeClock.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using namespace seven;
using seven::test::FakeClock;
using seven::test::KnownSeeds;
using seven::test::RowName;

namespace {

struct SeedCase {
    std::uint32_t seed;
    std::array<int, 3> digits;
};

class DrawsFromSeed : public testing::TestWithParam<SeedCase> { };

TEST_P(DrawsFromSeed, GivesTheKnownDigits)
{
    FakeClock clock;
    clock.counter = GetParam().seed;
    TDigitGenerator generator(clock);
    generator.Reseed();

    std::array<int, 3> drawn {};
    for (auto& digit : drawn)
        digit = generator.DrawBelow(10);

    EXPECT_EQ(drawn, GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(KnownSeeds, DrawsFromSeed,
    testing::Values(
        SeedCase { KnownSeeds::Losing, { 0, 0, 8 } },
        SeedCase { KnownSeeds::SevenLast, { 8, 6, 7 } },
        SeedCase { KnownSeeds::SevenFirst, { 7, 9, 0 } },
        SeedCase { KnownSeeds::SevenInTheMiddle, { 5, 7, 3 } },
        SeedCase { KnownSeeds::Winning, { 7, 1, 7 } },
        SeedCase { KnownSeeds::TwoSevens, { 7, 7, 3 } },
        SeedCase { KnownSeeds::Highest, { 9, 2, 5 } }),
    RowName());

// The clock's untouched counter seeds 0, and the values follow seed * 134775813 + 1 modulo 2^32: 0
// gives 1, 1 gives 134775814, and that gives 3698175007 once the product wraps.
TEST(DigitGenerator, AdvancesTheSeedOncePerDraw)
{
    FakeClock clock;
    TDigitGenerator generator(clock);
    generator.Reseed();
    generator.DrawBelow(10);
    EXPECT_EQ(generator.Seed(), 1u);
    generator.DrawBelow(10);
    EXPECT_EQ(generator.Seed(), 134775814u);
    generator.DrawBelow(10);
    EXPECT_EQ(generator.Seed(), 3698175007u);
}

TEST(DigitGenerator, SeedsFromTheLowBitsOfTheCounter)
{
    FakeClock clock;
    clock.counter = 0x1234'5678'9ABC'DEF0ull;
    TDigitGenerator generator(clock);
    generator.Reseed();
    EXPECT_EQ(generator.Seed(), 0x9ABC'DEF0u);
}

TEST(DigitGenerator, FallsBackToTheTickCountWithoutACounter)
{
    FakeClock clock;
    clock.counter = std::nullopt;
    clock.ticks = KnownSeeds::Winning;
    TDigitGenerator generator(clock);
    generator.Reseed();
    EXPECT_EQ(generator.Seed(), KnownSeeds::Winning);
    EXPECT_EQ(generator.DrawBelow(10), 7);
}

TEST(DigitGenerator, DrawsEachDigitAsOftenAsItsShareOfTheSeeds)
{
    // The generator has full period, so 2^32 draws from any seed visit every
    // seed value exactly once and count how many seeds give each digit.
    FakeClock clock;
    TDigitGenerator generator(clock);
    generator.Reseed();

    std::array<std::uint64_t, 10> counts {};
    // Counted in 64 bits, as a 32-bit counter would wrap to 0 before reaching 2^32 and the loop
    // would not end.
    for (std::uint64_t draw = 0; draw < (std::uint64_t { 1 } << 32); ++draw)
        ++counts.at(static_cast<std::size_t>(generator.DrawBelow(10)));

    // The shares fit floor(seed * 10 / 2^32): a tenth of 2^32 is 429496729.6, so digit 0 takes
    // seeds 0 to 429496729, which is 429496730 of them, and digit 2 takes one fewer.
    std::array<std::uint64_t, 10> const expected {
        429'496'730, 429'496'730, 429'496'729, 429'496'730, 429'496'729,
        429'496'730, 429'496'730, 429'496'729, 429'496'730, 429'496'729
    };
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(generator.Seed(), 0u) << "a full period must come back to the starting seed";
}

}
