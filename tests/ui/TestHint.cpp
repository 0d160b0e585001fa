// The tool-tip: Label1 alone shows one, below the pointer, once the pointer
// has rested on it; it goes on a key, a mouse press, the pointer leaving, or
// by itself, and comes back only after the pointer has left Label1 and
// returned, and then again only once the pointer has rested. The pointer is
// moved through the offscreen platform's cursor, so Qt's own hover machinery
// does the rest.
//
// The tip stays up 2500 ms by itself, so every wait for it to go on some other
// cause ends well before that; the rest delay of 500 ms is checked from below,
// from moments noted no later than the move and no earlier than the show, so
// a slow machine can only make the measured rest longer.

#include "platform/TApplication.h"
#include "tests/support/HintText.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RowName.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

using namespace seven;
using seven::test::HintText;
using seven::test::KnownSeeds;
using seven::test::MainWindowFixture;
using seven::test::RowName;

namespace {

// Nothing but the pointer resting makes a tip appear, so this bound is only
// there to end a failing test.
constexpr int AppearWait = 3000;
// A key or a mouse press, or the pointer leaving Label1, takes the tip down at
// once; Qt alone would keep it up 300 ms after a leave, and until its time is
// up after a key.
constexpr int AtOnce = 150;
// Qt alone would keep a tip of this length up for over ten seconds.
constexpr int TimeOutWait = 6000;
// The least rest, in ms, before the 500 ms pause has passed: Qt's coarse
// timers may fire up to 5 % early.
constexpr qint64 RestFloor = 450;
// The least time, in ms, the tip stays up by itself before its 2500 ms.
constexpr qint64 ShownFloor = 2300;

// Sees every event of the application: counts the tool-tip requests Qt sends
// each widget, so that a test can tell "no tip was asked for yet" from "a tip
// was asked for and refused", and notes when a tip window is shown and hidden.
class ToolTipLog final : public QObject {
public:
    ToolTipLog()
    {
        m_clock.start();
        QCoreApplication::instance()->installEventFilter(this);
    }

    qint64 Now() const { return m_clock.elapsed(); }
    int Requests(QWidget const& widget) const
    {
        auto const found = m_requests.find(&widget);
        return found == m_requests.end() ? 0 : found->second;
    }
    std::optional<qint64> ShownAt() const { return m_shownAt; }
    std::optional<qint64> HiddenAt() const { return m_hiddenAt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto const* widget = qobject_cast<QWidget*>(watched);
        bool const isTip = widget && widget->windowType() == Qt::ToolTip;
        if (event->type() == QEvent::ToolTip)
            ++m_requests[watched];
        else if (event->type() == QEvent::Show && isTip)
            m_shownAt = Now();
        else if (event->type() == QEvent::Hide && isTip)
            m_hiddenAt = Now();
        return false;
    }

private:
    QElapsedTimer m_clock;
    std::map<QObject const*, int> m_requests;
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

    // Waits until Qt has asked the widget for a tip since `before` requests.
    bool TipAskedOf(QWidget& widget, int before)
    {
        return QTest::qWaitFor([&] { return log.Requests(widget) > before; }, AppearWait);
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
    EXPECT_LE(box.top(), pointer.y() + 48);
    EXPECT_GE(box.left(), pointer.x());
    EXPECT_LE(box.left(), pointer.x() + 40);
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
    EXPECT_GE(RestBeforeTheShow(), RestFloor);
}

TEST_F(Hint, GoesByItselfAfterItsTime)
{
    ShowLabel1Tip();
    ASSERT_TRUE(TipGoesWithin(TimeOutWait));
    ASSERT_TRUE(log.ShownAt() && log.HiddenAt());
    EXPECT_GE(*log.HiddenAt() - *log.ShownAt(), ShownFloor);
}

TEST_F(Hint, GoesWhenThePointerLeavesLabel1)
{
    ShowLabel1Tip();
    MoveAway();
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
    EXPECT_GE(RestBeforeTheShow(), RestFloor);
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

    // Resting again inside Label1: Qt asks, Label1 declines.
    int const asked = log.Requests(*form->Label1);
    Hover(*form->Label1, QPoint(20, 30));
    ASSERT_TRUE(TipAskedOf(*form->Label1, asked));
    EXPECT_FALSE(QToolTip::isVisible());

    MoveAway();
    Hover(*form->Label1, QPoint(50, 60));
    EXPECT_TRUE(TipAppears()) << "after leaving and coming back the tip shows again";
    EXPECT_EQ(QToolTip::text(), "первая семерка");
}

INSTANTIATE_TEST_SUITE_P(Actions, HintDismissal,
    testing::Values(Dismissal { "KeyPress", [](TForm1& form) { QTest::keyClick(form.windowHandle(), Qt::Key_A); }, AtOnce },
        Dismissal { "ShiftAlone", [](TForm1& form) { QTest::keyClick(form.windowHandle(), Qt::Key_Shift); }, AtOnce },
        Dismissal { "MousePressOnLabel1",
            [](TForm1& form) {
                QPoint const onLabel = form.Label1->mapTo(&form, QPoint(50, 60));
                QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, onLabel);
            },
            AtOnce },
        Dismissal { "TimeOut", [](TForm1&) {}, TimeOutWait }),
    RowName());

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
    int const asked = log.Requests(widget);
    Hover(widget, QPoint(10, 10));
    ASSERT_TRUE(TipAskedOf(widget, asked));
    EXPECT_FALSE(QToolTip::isVisible());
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
    TLabel label(nullptr);
    label.SetHint(GetParam().hint);
    EXPECT_EQ(label.ShortHint(), GetParam().shortHint);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShortHint, testing::ValuesIn(HintText::Rows()),
    RowName());

class ShownHint : public Hint, public testing::WithParamInterface<HintText> { };

TEST_P(ShownHint, IsTheShortHintOrNothingWhenThatIsEmpty)
{
    form->Label1->SetHint(GetParam().hint);
    int const asked = log.Requests(*form->Label1);
    Hover(*form->Label1, QPoint(50, 60));
    ASSERT_TRUE(TipAskedOf(*form->Label1, asked));
    if (GetParam().shortHint.isEmpty()) {
        EXPECT_FALSE(QToolTip::isVisible());
    } else {
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), GetParam().shortHint);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ShownHint, testing::ValuesIn(HintText::Rows()),
    RowName());

TEST_F(Hint, ShowHintOffSilencesAHint)
{
    form->Label2->SetHint(QStringLiteral("second"));
    ASSERT_FALSE(form->Label2->ShowHint()) << "Label2 takes the window's ShowHint, which is off";
    int const asked = log.Requests(*form->Label2);
    Hover(*form->Label2, QPoint(30, 30));
    ASSERT_TRUE(TipAskedOf(*form->Label2, asked));
    EXPECT_FALSE(QToolTip::isVisible());

    form->Label2->SetShowHint(true);
    MoveAway();
    Hover(*form->Label2, QPoint(30, 30));
    EXPECT_TRUE(TipAppears());
    EXPECT_EQ(QToolTip::text(), "second");
}

}
