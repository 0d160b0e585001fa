// The tool-tip, held to its rules (tests/support/TipRules.h) where Qt shows
// and hides it: the pointer is moved through the offscreen platform's cursor,
// as the window system would move it, on the real clock. Each move is noted
// just before it is made and each show and hide of the tip as it happens, so
// a measured time is never shorter than the real one. A tip that is not to
// come is waited for past the rest and its margin. What only this test sees:
// the hint's text, the window's and the controls' ShowHint, a leave told to
// the window alone, and every control of the window.

#include "platform/application/TApplication.h"
#include "tests/support/HintText.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RowName.h"
#include "tests/support/TipRules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <optional>
#include <vector>

using namespace seven;
using seven::test::HintText;
using seven::test::KnownSeeds;
using seven::test::MainWindowFixture;
using seven::test::RowName;

namespace {

namespace tip = seven::test::tip;

constexpr auto RestAndMargin = static_cast<int>(tip::ShownAfterRest.to);
constexpr auto AtOnce = static_cast<int>(tip::AtOnce);

// Nothing but the pointer resting makes a tip appear, so this bound is only
// there to end a failing test.
constexpr int AppearWait = 3000;
// Qt alone would keep a tip of this length up for over ten seconds.
constexpr int TimeOutWait = 6000;

testing::AssertionResult Within(tip::Span const& span, qint64 milliseconds)
{
    if (span.Holds(static_cast<double>(milliseconds)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << milliseconds << " ms, outside " << span.from << "-" << span.to << " ms";
}

// Sees every event of the application and notes when a tip window is shown
// and hidden, and how many times one was shown.
class ToolTipLog final : public QObject {
public:
    ToolTipLog()
    {
        m_clock.start();
        QCoreApplication::instance()->installEventFilter(this);
    }

    qint64 Now() const { return m_clock.elapsed(); }
    int Shows() const { return m_shows; }
    std::optional<qint64> ShownAt() const { return m_shownAt; }
    std::optional<qint64> HiddenAt() const { return m_hiddenAt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto const* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->windowType() != Qt::ToolTip)
            return false;
        if (event->type() == QEvent::Show) {
            m_shownAt = Now();
            ++m_shows;
        } else if (event->type() == QEvent::Hide) {
            m_hiddenAt = Now();
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
    int m_shows { 0 };
    std::optional<qint64> m_shownAt;
    std::optional<qint64> m_hiddenAt;
};

QWidget* ShownTip()
{
    for (auto* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

class Hint : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QToolTip::hideText();
        ShowWindow();
        MoveAway();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, TimeOutWait));
    }

    void TearDown() override
    {
        QToolTip::hideText();
        MainWindowFixture::TearDown();
    }

    // A spot of bare window, clear of every control.
    void MoveAway() { Hover(form->ClientArea(), QPoint(300, 200)); }

    // The moment is noted just before the move, so it is never later.
    void Hover(QWidget& widget, QPoint at)
    {
        moves.push_back(log.Now());
        QTest::mouseMove(&widget, at);
    }

    bool TipAppears()
    {
        return QTest::qWaitFor([] { return QToolTip::isVisible(); }, AppearWait);
    }
    bool TipGoesWithin(int milliseconds)
    {
        return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, milliseconds);
    }

    // Lets the pointer rest past the pause and the margin; true when no tip
    // showed meanwhile.
    bool NoTipAfterRest()
    {
        int const shows = log.Shows();
        QTest::qWait(RestAndMargin);
        return log.Shows() == shows && !QToolTip::isVisible();
    }

    // How long the pointer had rested when the tip last showed: from the last
    // move before the show.
    qint64 RestBeforeTheShow() const
    {
        qint64 const shown = log.ShownAt().value_or(-1);
        auto const after = std::upper_bound(moves.begin(), moves.end(), shown);
        return after == moves.begin() ? -1 : shown - *(after - 1);
    }

    // Rests the pointer on Label1 until its tip is up.
    void ShowLabel1Tip()
    {
        Hover(*form->Label1, QPoint(50, 60));
        ASSERT_TRUE(TipAppears());
        ASSERT_EQ(QToolTip::text(), "первая семерка");
    }

    ToolTipLog log;
    std::vector<qint64> moves;
};

TEST_F(Hint, Label1ShowsItsHintJustBelowThePointer)
{
    QPoint const pointer = form->Label1->mapToGlobal(QPoint(50, 60));
    ShowLabel1Tip();
    QWidget const* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    QRect const box = tip->geometry();
    EXPECT_GT(box.top(), pointer.y());
    EXPECT_LE(box.top(), pointer.y() + tip::BelowPointerAtMost);
    EXPECT_GE(box.left(), pointer.x());
    EXPECT_LE(box.left(), pointer.x() + tip::RightOfPointerAtMost);
}

TEST_F(Hint, ShowsOnlyOnceThePointerHasRestedOnLabel1)
{
    // Across Label1 in small steps, 120 ms apart: each move restarts the pause.
    for (int step = 0; step < 8; ++step) {
        if (step > 0)
            QTest::qWait(120);
        Hover(*form->Label1, QPoint(20 + 8 * step, 20 + 10 * step));
    }
    ASSERT_TRUE(TipAppears());
    EXPECT_TRUE(Within(tip::ShownAfterRest, RestBeforeTheShow()));
}

TEST_F(Hint, GoesByItselfAfterItsTime)
{
    ShowLabel1Tip();
    ASSERT_TRUE(TipGoesWithin(TimeOutWait));
    ASSERT_TRUE(log.ShownAt() && log.HiddenAt());
    EXPECT_TRUE(Within(tip::Stayed, *log.HiddenAt() - *log.ShownAt()));
}

TEST_F(Hint, GoesWhenThePointerLeavesLabel1)
{
    ShowLabel1Tip();
    MoveAway();
    EXPECT_TRUE(TipGoesWithin(AtOnce));
}

TEST_F(Hint, GoesWhenThePointerLeavesTheWindowStraightFromLabel1)
{
    // Label1 touches the client area's top edge: a pointer moved up from it
    // leaves the whole window (into the caption), and the window system
    // tells the window, not the label.
    ShowLabel1Tip();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form->windowHandle(), &leave);
    EXPECT_TRUE(TipGoesWithin(AtOnce));
}

TEST_F(Hint, AfterAShortLeaveWaitsForThePointerToRestAgain)
{
    // Back well within the tip's own time: Qt alone would show it again 20 ms
    // after the return.
    ShowLabel1Tip();
    MoveAway();
    ASSERT_TRUE(TipGoesWithin(AtOnce));
    QTest::qWait(200);
    Hover(*form->Label1, QPoint(50, 60));
    ASSERT_TRUE(TipAppears());
    EXPECT_TRUE(Within(tip::ShownAfterRest, RestBeforeTheShow()));
}

TEST_F(Hint, GlidingOntoTheTipInsideLabel1KeepsItAndBringsNoOther)
{
    // Down from the pointer onto the tip, which lies just below it, to a spot
    // that is on the tip and inside Label1.
    ShowLabel1Tip();
    QWidget const* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    QPoint const onTip = form->Label1->mapFromGlobal(tip->geometry().topLeft() + QPoint(6, tip->height() / 2));
    ASSERT_TRUE(form->Label1->rect().contains(onTip)) << "the tip has no part inside Label1 at " << onTip.x() << ", " << onTip.y();
    QPoint const from(50, 60);
    for (int step = 1; step <= 4; ++step) {
        QTest::qWait(30);
        Hover(*form->Label1, from + (onTip - from) * step / 4);
    }
    ASSERT_TRUE(tip->geometry().contains(QCursor::pos()));

    ASSERT_TRUE(TipGoesWithin(TimeOutWait));
    ASSERT_TRUE(log.ShownAt() && log.HiddenAt());
    EXPECT_TRUE(Within(tip::Stayed, *log.HiddenAt() - *log.ShownAt())) << "the pointer never left Label1";
    EXPECT_EQ(log.Shows(), 1);
    EXPECT_TRUE(NoTipAfterRest()) << "no new tip until the pointer has left Label1 and returned";
}

struct Dismissal {
    char const* name;
    void (*act)(TForm1& form);
    int goneWithin;
};

class HintDismissal : public Hint, public testing::WithParamInterface<Dismissal> { };

TEST_P(HintDismissal, HidesTheTipUntilThePointerHasLeftAndReturned)
{
    ShowLabel1Tip();
    GetParam().act(*form);
    ASSERT_TRUE(TipGoesWithin(GetParam().goneWithin));
    ASSERT_EQ(form->Label1->Caption(), "") << "the dismissal itself changes nothing";

    // Resting again inside Label1.
    Hover(*form->Label1, QPoint(20, 30));
    EXPECT_TRUE(NoTipAfterRest()) << "a tip showed again though the pointer never left Label1";

    MoveAway();
    Hover(*form->Label1, QPoint(50, 60));
    EXPECT_TRUE(TipAppears()) << "after leaving and coming back the tip shows again";
    EXPECT_EQ(QToolTip::text(), "первая семерка");
}

// The presses that take a tip down, or cancel the one that is due.
std::vector<Dismissal> const& Presses()
{
    static std::vector<Dismissal> const presses {
        { "KeyPress", [](TForm1& form) { QTest::keyClick(form.windowHandle(), Qt::Key_A); }, AtOnce },
        { "ShiftAlone", [](TForm1& form) { QTest::keyClick(form.windowHandle(), Qt::Key_Shift); }, AtOnce },
        { "MousePressOnLabel1",
            [](TForm1& form) {
                QPoint const onLabel = form.Label1->mapTo(&form, QPoint(50, 60));
                QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, onLabel);
            },
            AtOnce },
    };
    return presses;
}

// The time-out's row: nothing is pressed.
void PressNothing(TForm1&)
{
}

std::vector<Dismissal> PressesAndTimeOut()
{
    std::vector<Dismissal> dismissals = Presses();
    dismissals.push_back({ "TimeOut", PressNothing, TimeOutWait });
    return dismissals;
}

INSTANTIATE_TEST_SUITE_P(Actions, HintDismissal, testing::ValuesIn(PressesAndTimeOut()), RowName());

class PressDuringTheRest : public Hint, public testing::WithParamInterface<Dismissal> { };

TEST_P(PressDuringTheRest, CancelsTheTipThatWasDue)
{
    Hover(*form->Label1, QPoint(50, 60));
    QTest::qWait(static_cast<int>(tip::RestDelay / 2));
    ASSERT_FALSE(QToolTip::isVisible());
    GetParam().act(*form);
    ASSERT_LT(log.Now() - moves.back(), tip::RestDelay) << "the press came after the rest";
    EXPECT_TRUE(NoTipAfterRest()) << "the tip that was due showed after the press";

    MoveAway();
    Hover(*form->Label1, QPoint(50, 60));
    EXPECT_TRUE(TipAppears()) << "after leaving and coming back the tip shows again";
}

INSTANTIATE_TEST_SUITE_P(Actions, PressDuringTheRest, testing::ValuesIn(Presses()), RowName());

struct SilentControl {
    char const* name;
    TControl& (*control)(TForm1& form);
    bool afterWinningSpin;
};

class NoHint : public Hint, public testing::WithParamInterface<SilentControl> { };

TEST_P(NoHint, ShowsNoTipWhenAsked)
{
    if (GetParam().afterWinningSpin) {
        SpinFrom(KnownSeeds::Winning);
        MoveAway();
        ASSERT_TRUE(TipGoesWithin(AtOnce));
    }
    QWidget& widget = GetParam().control(*form).Widget();
    ASSERT_TRUE(widget.isVisible());
    Hover(widget, QPoint(10, 10));
    EXPECT_TRUE(NoTipAfterRest()) << "a control without a hint of its own showed a tip";
}

INSTANTIATE_TEST_SUITE_P(Controls, NoHint,
    testing::Values(SilentControl { "Label2", [](TForm1& form) -> TControl& { return *form.Label2; }, false },
        SilentControl { "Label3", [](TForm1& form) -> TControl& { return *form.Label3; }, false },
        SilentControl { "Label4", [](TForm1& form) -> TControl& { return *form.Label4; }, false },
        SilentControl { "Button1", [](TForm1& form) -> TControl& { return *form.Button1; }, false },
        SilentControl { "Button2", [](TForm1& form) -> TControl& { return *form.Button2; }, false },
        SilentControl { "Image1", [](TForm1& form) -> TControl& { return *form.Image1; }, true }),
    RowName());

class ShortHint : public testing::TestWithParam<HintText> { };

TEST_P(ShortHint, IsTheHintUpToItsFirstBar)
{
    TLabel label;
    label.SetHint(GetParam().hint);
    EXPECT_EQ(label.ShortHint(), GetParam().shortHint);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShortHint, testing::ValuesIn(HintText::Rows()),
    RowName());

class ShownHint : public Hint, public testing::WithParamInterface<HintText> { };

TEST_P(ShownHint, IsTheShortHintOrNothingWhenThatIsEmpty)
{
    form->Label1->SetHint(GetParam().hint);
    Hover(*form->Label1, QPoint(50, 60));
    if (GetParam().shortHint.isEmpty()) {
        EXPECT_TRUE(NoTipAfterRest());
    } else {
        EXPECT_TRUE(TipAppears());
        EXPECT_EQ(QToolTip::text(), GetParam().shortHint);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ShownHint, testing::ValuesIn(HintText::Rows()),
    RowName());

TEST_F(Hint, ShowHintOffSilencesAHint)
{
    form->Label2->SetHint(QStringLiteral("second"));
    ASSERT_FALSE(form->Label2->ShowHint()) << "Label2 takes the window's ShowHint, which is off";
    Hover(*form->Label2, QPoint(30, 30));
    EXPECT_TRUE(NoTipAfterRest());

    form->Label2->SetShowHint(true);
    MoveAway();
    Hover(*form->Label2, QPoint(30, 30));
    EXPECT_TRUE(TipAppears());
    EXPECT_EQ(QToolTip::text(), "second");
}

}
