// The two handlers on the real window: what a spin shows, what hiding the
// picture does, and which controls each change repaints.

#include "tests/support/KnownSeeds.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RowName.h"
#include "tests/ui/PaintCounter.h"

#include <QTest>

using namespace seven;
using seven::test::KnownSeeds;
using seven::test::MainWindowFixture;
using seven::test::PaintCounter;
using seven::test::RowName;

namespace {

using MainWindow = MainWindowFixture;

TEST_F(MainWindow, WinningSpinShowsDigitsAndPicture)
{
    // Qt's isVisible() is true only once the widget's window is shown too, so the window has to be
    // up before the picture is checked.
    ShowWindow();
    SpinFrom(KnownSeeds::Winning);
    EXPECT_EQ(DigitCaptions(), (QStringList { "7", "1", "7" }));
    EXPECT_TRUE(form->Image1->Visible());
    EXPECT_TRUE(form->Image1->isVisible());

    // The second spin runs in the same window, with the picture still up from the first. Its
    // digits 0, 0, 8 hold no seven, and that alone must not hide the picture.
    SpinFrom(KnownSeeds::Losing);
    EXPECT_EQ(DigitCaptions(), (QStringList { "0", "0", "8" }));
    EXPECT_TRUE(form->Image1->Visible()) << "a spin without a seven keeps the picture";
}

struct SpinCase {
    std::uint32_t seed;
    QStringList digits;
    bool showsPicture;
};

// Every row gets a fresh fixture, so the picture's state comes from this one spin. After an
// earlier win, a losing row would find the picture still shown.
class FirstSpin : public MainWindowFixture, public testing::WithParamInterface<SpinCase> { };

TEST_P(FirstSpin, ShowsTheDrawnDigitsAndThePictureOnlyForASeven)
{
    ShowWindow();
    SpinFrom(GetParam().seed);
    EXPECT_EQ(DigitCaptions(), GetParam().digits);
    EXPECT_EQ(form->Image1->Visible(), GetParam().showsPicture);
    EXPECT_EQ(form->Image1->isVisible(), GetParam().showsPicture);
}

// The rows put a seven at both ends, nowhere, only last and only first, so a handler that looked
// at a single digit would fail one of them.
INSTANTIATE_TEST_SUITE_P(Seeds, FirstSpin,
    testing::Values(SpinCase { KnownSeeds::Winning, { "7", "1", "7" }, true },
        SpinCase { KnownSeeds::Losing, { "0", "0", "8" }, false },
        SpinCase { KnownSeeds::SevenLast, { "8", "6", "7" }, true },
        SpinCase { KnownSeeds::SevenFirst, { "7", "9", "0" }, true }),
    RowName());

TEST_F(MainWindow, Button2HidesThePictureAndKeepsTheDigits)
{
    ShowWindow();
    SpinFrom(KnownSeeds::Winning);
    ASSERT_TRUE(form->Image1->isVisible());

    ClickHide();

    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_FALSE(form->Image1->isVisible());
    EXPECT_EQ(DigitCaptions(), (QStringList { "7", "1", "7" }));

    SpinFrom(KnownSeeds::Losing);
    EXPECT_FALSE(form->Image1->isVisible()) << "a losing spin after hiding keeps it hidden";
    SpinFrom(KnownSeeds::Winning);
    EXPECT_TRUE(form->Image1->isVisible()) << "a win after hiding shows it again";
}

TEST_F(MainWindow, Button2WithThePictureHiddenChangesNothingVisible)
{
    // A losing first spin leaves the picture hidden, so the button has nothing to hide.
    ShowWindow();
    SpinFrom(KnownSeeds::Losing);
    // The focus moves first, so that the press itself is all that differs.
    form->Button2->setFocus();
    QImage const before = Render();

    // A key sent to the window goes to the widget with the focus, here Button2, and Space presses
    // and releases it.
    QTest::keyClick(form->windowHandle(), Qt::Key_Space);

    EXPECT_EQ(DigitCaptions(), (QStringList { "0", "0", "8" }));
    EXPECT_FALSE(form->Image1->isVisible());
    EXPECT_EQ(Render(), before);
}

// Paint events on the labels and the picture, counted once the window has
// painted whatever was pending.
class Repaints : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        for (QWidget* widget : Watched())
            counter.Watch(*widget);
        // Button2 is kept out of Watched() because it is the probe: PaintPending() waits for its
        // count to rise.
        counter.Watch(*form->Button2);
    }

    std::vector<QWidget*> Watched() const
    {
        return { form->Label1, form->Label2, form->Label3, form->Label4, form->Image1 };
    }

    // Asks for a repaint of a control far from the labels and waits until it
    // came: every repaint asked for before it has been done by then.
    void PaintPending()
    {
        // Read before update(), so that only a paint newer than this call ends the wait.
        int const probePaints = counter.Count(*form->Button2);
        // update() only queues a paint; the event loop that qWaitFor runs delivers it.
        form->Button2->update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return counter.Count(*form->Button2) > probePaints; }, 5000));
    }

    // The paints that showing the window causes are let through first and then dropped by the
    // reset, so a test starts from zero.
    void ShowSettled()
    {
        ShowWindow();
        PaintPending();
        counter.Reset();
    }

    // In label order. A change may take more than one paint event, so only painted or not is
    // compared, never the number.
    std::vector<bool> DigitsRepainted() const
    {
        return { counter.Count(*form->Label1) > 0, counter.Count(*form->Label2) > 0, counter.Count(*form->Label3) > 0 };
    }

    PaintCounter counter;
};

struct CaptionCase {
    char const* name;
    QString before;
    QString after;
    bool repaints;
};

class CaptionRepaint : public Repaints, public testing::WithParamInterface<CaptionCase> { };

TEST_P(CaptionRepaint, HappensOnlyForADifferentText)
{
    ShowSettled();
    form->Label1->SetCaption(GetParam().before);
    // Setting the first text may itself repaint the label, so that paint must arrive and be reset
    // before the change under test.
    PaintPending();
    counter.Reset();

    form->Label1->SetCaption(GetParam().after);
    // Needed most where no repaint is expected: without the wait, a count of 0 could just mean
    // that the paint was still queued.
    PaintPending();

    EXPECT_EQ(counter.Count(*form->Label1) > 0, GetParam().repaints);
    EXPECT_EQ(counter.Count(*form->Label2), 0) << "a caption repaints its own label alone";
    EXPECT_EQ(counter.Count(*form->Label3), 0);
}

// "7" to "" must repaint, or the old digit would stay on screen; "7" to "7" must not.
INSTANTIATE_TEST_SUITE_P(Texts, CaptionRepaint,
    testing::Values(CaptionCase { "EmptyToEmpty", "", "", false }, CaptionCase { "SameDigit", "7", "7", false },
        CaptionCase { "OtherDigit", "7", "1", true }, CaptionCase { "EmptyToDigit", "", "7", true },
        CaptionCase { "DigitToEmpty", "7", "", true }, CaptionCase { "LongerText", "7", "77", true }),
    RowName());

struct SpinPairCase {
    char const* name;
    std::uint32_t first;
    std::uint32_t second;
    // One entry per digit label, true where the two spins differ: 7 1 7 then 7 9 0 gives false,
    // true, true.
    std::vector<bool> repainted;
};

class SpinRepaint : public Repaints, public testing::WithParamInterface<SpinPairCase> { };

TEST_P(SpinRepaint, TouchesOnlyTheLabelsWhoseDigitChanged)
{
    ShowSettled();
    SpinFrom(GetParam().first);
    PaintPending();
    counter.Reset();

    SpinFrom(GetParam().second);
    PaintPending();

    EXPECT_EQ(DigitsRepainted(), GetParam().repainted);
    // The picture was up before and stays: nothing under or over it changes.
    EXPECT_EQ(counter.Count(*form->Label4), 0);
}

// Each first spin holds a seven, so the picture is already up when counting starts. The check on
// Label4 rests on that, even in the row that ends on a losing spin.
INSTANTIATE_TEST_SUITE_P(Spins, SpinRepaint,
    testing::Values(SpinPairCase { "SameFirstDigit", KnownSeeds::Winning, KnownSeeds::SevenFirst, { false, true, true } }, // 7 1 7 -> 7 9 0
        SpinPairCase { "SameLastDigit", KnownSeeds::SevenLast, KnownSeeds::Winning, { true, true, false } }, // 8 6 7 -> 7 1 7
        SpinPairCase { "AllDigitsDiffer", KnownSeeds::SevenLast, KnownSeeds::Losing, { true, true, true } }, // 8 6 7 -> 0 0 8
        SpinPairCase { "SameSpinTwice", KnownSeeds::Winning, KnownSeeds::Winning, { false, false, false } }),
    RowName());

TEST_F(Repaints, SecondWinLeavesTheShownPictureUnpainted)
{
    ShowSettled();
    SpinFrom(KnownSeeds::Winning);
    PaintPending();
    // Shows that the counter does see the picture's paints, so that the 0 at the end means
    // something.
    ASSERT_GT(counter.Count(*form->Image1), 0) << "showing the picture paints it";
    counter.Reset();

    // Another draw with a seven, 7 9 0, so the digits change while the picture is already shown.
    SpinFrom(KnownSeeds::SevenFirst);
    PaintPending();
    EXPECT_EQ(counter.Count(*form->Image1), 0);
}

}
