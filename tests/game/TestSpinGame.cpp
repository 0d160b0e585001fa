/*
 * Checks the three digit texts a spin stores and the flag that a 7 among them raises and
 * HidePicture lowers. The game owns its clock, so a test either keeps a reference to the FakeClock
 * or sets its counter before handing it over. The counter has to be in place before Spin, which
 * seeds from it. A spin without a 7 leaves the flag as it was.
 */
#include "game/TSpinGame.h"
#include "tests/support/FakeClock.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

using namespace seven;
using seven::test::FakeClock;
using seven::test::KnownSeeds;
using seven::test::RowName;

namespace {

class SpinGame : public testing::Test {
protected:
    void SpinFrom(std::uint32_t seed)
    {
        clock.counter = seed;
        game.Spin();
    }

    // The order of these members matters: the reference is taken while ownedClock still holds the
    // clock, and only then does the clock move into game. After that ownedClock is null, and clock
    // stays valid for as long as game keeps the object.
    std::unique_ptr<FakeClock> ownedClock = std::make_unique<FakeClock>();
    FakeClock& clock = *ownedClock;
    TSpinGame game { std::move(ownedClock) };
};

TEST_F(SpinGame, StartsWithEmptyDigitsAndTheFlagDown)
{
    EXPECT_EQ(game.Digits(), (TSpinGame::DigitTexts { "", "", "" }));
    EXPECT_FALSE(game.PictureVisible());
    EXPECT_EQ(clock.reads, 0) << "nothing is drawn before the first spin";
}

TEST_F(SpinGame, StoresTheThreeDigitTexts)
{
    SpinFrom(KnownSeeds::SevenLast);
    EXPECT_EQ(game.Digits(), (TSpinGame::DigitTexts { "8", "6", "7" }));
}

struct FlagCase {
    char const* name;
    std::vector<char> actions; // 'w' winning spin, 'l' losing spin, 'h' hide
    bool pictureVisible;
};

class PictureFlag : public testing::TestWithParam<FlagCase> { };

TEST_P(PictureFlag, FollowsSpinsAndHides)
{
    auto owned = std::make_unique<FakeClock>();
    FakeClock& clock = *owned;
    TSpinGame game(std::move(owned));
    // The actions run on one game, so the flag carries over from each to the next, and only its
    // final state is compared: for w, h, l it goes up, goes down and stays down.
    for (char action : GetParam().actions) {
        if (action == 'h') {
            game.HidePicture();
            continue;
        }
        clock.counter = action == 'w' ? KnownSeeds::Winning : KnownSeeds::Losing;
        game.Spin();
    }
    EXPECT_EQ(game.PictureVisible(), GetParam().pictureVisible);
}

INSTANTIATE_TEST_SUITE_P(Sequences, PictureFlag,
    testing::Values(
        FlagCase { "LosingSpinLeavesItDown", { 'l' }, false },
        FlagCase { "WinningSpinRaisesIt", { 'w' }, true },
        FlagCase { "LossAfterWinKeepsItUp", { 'w', 'l' }, true },
        FlagCase { "HideLowersIt", { 'w', 'h' }, false },
        FlagCase { "LossAfterHideKeepsItDown", { 'w', 'h', 'l' }, false },
        FlagCase { "HideTwiceKeepsItDown", { 'h', 'h' }, false },
        FlagCase { "WinAfterHideRaisesItAgain", { 'w', 'h', 'w' }, true }),
    RowName());

struct WinCase {
    std::uint32_t seed;
    TSpinGame::DigitTexts digits;
};

class SevenAnywhere : public testing::TestWithParam<WinCase> { };

TEST_P(SevenAnywhere, RaisesTheFlag)
{
    auto clock = std::make_unique<FakeClock>();
    clock->counter = GetParam().seed;
    TSpinGame game(std::move(clock));
    game.Spin();
    EXPECT_EQ(game.Digits(), GetParam().digits);
    EXPECT_TRUE(game.PictureVisible());
}

INSTANTIATE_TEST_SUITE_P(Positions, SevenAnywhere,
    testing::Values(
        WinCase { KnownSeeds::SevenFirst, { "7", "9", "0" } },
        WinCase { KnownSeeds::SevenInTheMiddle, { "5", "7", "3" } },
        WinCase { KnownSeeds::SevenLast, { "8", "6", "7" } },
        WinCase { KnownSeeds::Winning, { "7", "1", "7" } },
        WinCase { KnownSeeds::TwoSevens, { "7", "7", "3" } }),
    RowName());

TEST_F(SpinGame, ReseedsAtEverySpin)
{
    SpinFrom(KnownSeeds::Winning);
    auto const first = game.Digits();
    // Without a reseed this spin would go on from the fourth draw; with one it starts again from
    // the same counter and repeats 7, 1, 7.
    game.Spin(); // the clock has not moved
    EXPECT_EQ(game.Digits(), first);
    EXPECT_EQ(clock.reads, 2);

    SpinFrom(KnownSeeds::Highest); // the clock moved
    EXPECT_EQ(game.Digits(), (TSpinGame::DigitTexts { "9", "2", "5" }));
}

}
