// The window driven by keyboard and mouse: which keys press the focused
// button, which do nothing, and how the focus moves between buttons.

#include "platform/application/TApplication.h"
#include "platform/controls/TClassRegistry.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RowName.h"

#include <QApplication>
#include <QTest>

#include <array>

using namespace seven;
using seven::test::ActiveWindow;
using seven::test::KnownSeeds;
using seven::test::MainWindowFixture;
using seven::test::RowName;

namespace {

using Keyboard = MainWindowFixture;

// No key or click comes before the check, so the focus can only come from showing the window. The
// tests below rely on this start when they press a key without choosing a button first.
TEST_F(Keyboard, FirstActivationFocusesButton1)
{
    ShowWindow();
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    EXPECT_TRUE(form->Button1->hasFocus());
}

// The default mark has to travel with the focus: one Tab takes it off Button1 and puts it on
// Button2, so exactly one of the two carries it at each step.
TEST_F(Keyboard, TheFocusedButtonIsDrawnAsTheDefaultOne)
{
    ShowWindow();
    EXPECT_TRUE(form->Button1->isDefault());
    EXPECT_FALSE(form->Button2->isDefault());
    PressKey(Qt::Key_Tab);
    EXPECT_FALSE(form->Button1->isDefault());
    EXPECT_TRUE(form->Button2->isDefault());
}

// One key press and its expected outcome; spins selects which of the two sets of checks in the
// test body applies.
struct PressCase {
    char const* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool spins;
};

// The parameter comes through WithParamInterface because MainWindowFixture already brings the
// testing::Test base; TestWithParam would add a second one.
class KeyOnButton1 : public MainWindowFixture, public testing::WithParamInterface<PressCase> { };

// Right after the window is shown, with no click first: the focus is on Button1.
TEST_P(KeyOnButton1, SpinsOnlyForEnterAndSpaceWithoutChords)
{
    ShowWindow();
    // Set before the key press, because a spin reads the clock while the key is being handled.
    // With this counter a spin must give 7, 1, 7, and clock->reads tells one spin from none or
    // two.
    clock->counter = KnownSeeds::Winning;
    PressKey(GetParam().key, GetParam().modifiers);
    if (GetParam().spins) {
        EXPECT_EQ(DigitCaptions(), (QStringList { "7", "1", "7" }));
        EXPECT_TRUE(form->Image1->Visible());
        EXPECT_EQ(clock->reads, 1) << "one key press, one spin";
    } else {
        EXPECT_EQ(DigitCaptions(), (QStringList { "", "", "" }));
        EXPECT_FALSE(form->Image1->Visible());
        EXPECT_EQ(clock->reads, 0);
    }
    // Checked for both outcomes: whether or not the key spins, it may neither close the window nor
    // take the focus off Button1.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Button1->hasFocus());
}

// Keypad Enter arrives with KeypadModifier set, so that flag alone must not count as a chord.
// ShiftKeypadEnter carries it together with Shift and must do nothing, which rules out a test for
// "no modifiers at all" as well as one that ignores modifiers.
INSTANTIATE_TEST_SUITE_P(Keys, KeyOnButton1,
    testing::Values(PressCase { "Return", Qt::Key_Return, Qt::NoModifier, true },
        PressCase { "KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true },
        PressCase { "Space", Qt::Key_Space, Qt::NoModifier, true },
        PressCase { "ShiftReturn", Qt::Key_Return, Qt::ShiftModifier, false },
        PressCase { "CtrlReturn", Qt::Key_Return, Qt::ControlModifier, false },
        PressCase { "AltReturn", Qt::Key_Return, Qt::AltModifier, false },
        PressCase { "ShiftKeypadEnter", Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, false },
        PressCase { "CtrlAltReturn", Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, false },
        PressCase { "Escape", Qt::Key_Escape, Qt::NoModifier, false },
        PressCase { "LetterA", Qt::Key_A, Qt::NoModifier, false }),
    RowName());

TEST_F(Keyboard, EscapeAfterASpinChangesNothing)
{
    ShowWindow();
    SpinFrom(KnownSeeds::Winning);
    ASSERT_TRUE(form->Image1->isVisible());
    // Taken with the picture up, which the assertion above guarantees. The later comparison covers
    // the whole render, so it also catches a change that the caption, visibility and focus checks
    // would miss.
    QImage const before = Render();

    PressKey(Qt::Key_Escape);

    EXPECT_EQ(DigitCaptions(), (QStringList { "7", "1", "7" }));
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    EXPECT_EQ(Render(), before);
}

TEST_F(Keyboard, TabThenEnterPressesButton2)
{
    ShowWindow();
    SpinFrom(KnownSeeds::Winning);
    ASSERT_TRUE(form->Image1->Visible());

    PressKey(Qt::Key_Tab);
    ASSERT_TRUE(form->Button2->hasFocus());
    // SpinFrom has already used one clock read. Should Return reach Button1 instead, a second read
    // would follow and the count of 1 below would fail.
    clock->counter = KnownSeeds::Losing;
    PressKey(Qt::Key_Return);

    // Visible() is the control's own property and isVisible() is Qt's state of the widget; hiding
    // has to change both.
    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_FALSE(form->Image1->isVisible());
    EXPECT_EQ(DigitCaptions(), (QStringList { "7", "1", "7" })) << "hiding keeps the digits";
    EXPECT_EQ(clock->reads, 1) << "Return on Button2 must not spin";
}

TEST_F(Keyboard, MouseClickFocusesTheButtonAndPressesIt)
{
    ShowWindow();
    // Moves the focus away from Button1 first. Otherwise Button1 would have it from the start and
    // the check after the click would prove nothing.
    form->Button2->setFocus();
    ASSERT_TRUE(form->Button2->hasFocus());
    clock->counter = KnownSeeds::Winning;

    ClickThroughWindow(*form->Button1);

    EXPECT_TRUE(form->Button1->hasFocus());
    EXPECT_EQ(DigitCaptions(), (QStringList { "7", "1", "7" }));
    EXPECT_EQ(clock->reads, 1);
}

TEST_F(Keyboard, MouseClickOnButton2HidesThePicture)
{
    ShowWindow();
    SpinFrom(KnownSeeds::Winning);
    ClickThroughWindow(*form->Button2);
    EXPECT_TRUE(form->Button2->hasFocus());
    EXPECT_FALSE(form->Image1->isVisible());
}

// The forward flag matters only to the three-button tests: with two buttons both directions lead
// to the same neighbour.
struct FocusMove {
    char const* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool forward;
};

// Shift+Tab is listed in two forms, as Tab with Shift and as Qt's own Backtab key, and both must
// go back. The two suites below share this list.
std::vector<FocusMove> const FocusMoves {
    { "Tab", Qt::Key_Tab, Qt::NoModifier, true },
    { "ShiftTab", Qt::Key_Tab, Qt::ShiftModifier, false },
    { "Backtab", Qt::Key_Backtab, Qt::ShiftModifier, false },
    { "Right", Qt::Key_Right, Qt::NoModifier, true },
    { "Down", Qt::Key_Down, Qt::NoModifier, true },
    { "Left", Qt::Key_Left, Qt::NoModifier, false },
    { "Up", Qt::Key_Up, Qt::NoModifier, false },
};

class FocusKeyOnForm1 : public MainWindowFixture, public testing::WithParamInterface<FocusMove> { };

// With two buttons every move goes to the other one, and a second move wraps back.
TEST_P(FocusKeyOnForm1, MovesToTheOtherButtonAndWraps)
{
    ShowWindow();
    ASSERT_TRUE(form->Button1->hasFocus());
    PressKey(GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(form->Button2->hasFocus());
    PressKey(GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(form->Button1->hasFocus());
    EXPECT_EQ(clock->reads, 0) << "moving the focus presses nothing";
    EXPECT_FALSE(form->Image1->Visible());
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusKeyOnForm1, testing::ValuesIn(FocusMoves), RowName());

// Three buttons made in creation order A, B, C with the tab orders given, so
// that the direction of each move and the use of TabOrder both show.
class ThreeButtons {
public:
    // Entry i of tabOrders belongs to the i-th button made: { 1, 0, 2 } gives A 1, B 0 and C 2, so
    // the focus order is B, A, C.
    explicit ThreeButtons(std::array<int, 3> tabOrders, Qt::LayoutDirection direction = Qt::LeftToRight)
        : form(std::make_unique<TForm>())
    {
        form->setLayoutDirection(direction);
        // The orders are handed out between BeginLoading and Loaded. With { 2, 0, 1 }, A is given
        // order 2 while it is still the only button, so the sequence can be settled only once all
        // three exist.
        form->BeginLoading();
        for (int i = 0; i < 3; ++i) {
            // The name, "A" to "C", is what Focused() later reports.
            auto& button = TClassRegistry::Make<TButton>(QString(QLatin1Char('A' + i)), *form);
            button.SetBounds(QRect(10 + 100 * i, 10, 90, 30));
            button.SetTabOrder(tabOrders[static_cast<std::size_t>(i)]);
        }
        form->Loaded();
        form->SetBounds(QRect(50, 50, 400, 120));
    }

    testing::AssertionResult ShowActive() { return ActiveWindow::Show(*form); }

    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Sent to the native window, not to a button, so Qt picks the receiver by focus. The
        // handle is null until the window has been created, hence ShowActive() must come first.
        QTest::keyClick(form->windowHandle(), key, modifiers);
    }

    // Asks the application, not this form, and answers "(none)" both when nothing has the focus
    // and when something other than a TButton has it.
    static QString Focused()
    {
        auto* focused = dynamic_cast<TButton*>(QApplication::focusWidget());
        return focused ? focused->objectName() : QStringLiteral("(none)");
    }

private:
    std::unique_ptr<TForm> form;
};

struct FirstFocusCase {
    char const* name;
    std::array<int, 3> tabOrders;
    char const* focused;
};

class FirstFocus : public testing::TestWithParam<FirstFocusCase> { };

TEST_P(FirstFocus, GoesToTheLowestTabOrderWhateverTheCreationOrder)
{
    ThreeButtons window(GetParam().tabOrders);
    ASSERT_TRUE(window.ShowActive());
    EXPECT_EQ(ThreeButtons::Focused(), GetParam().focused);
}

INSTANTIATE_TEST_SUITE_P(TabOrders, FirstFocus,
    testing::Values(FirstFocusCase { "CreationOrder", { 0, 1, 2 }, "A" },
        FirstFocusCase { "SecondFirst", { 1, 0, 2 }, "B" },
        FirstFocusCase { "RotatedByOne", { 2, 0, 1 }, "B" },
        FirstFocusCase { "LastFirst", { 1, 2, 0 }, "C" }),
    RowName());

// The checks live in the fixture so that both layout directions run the same steps. A failed
// ASSERT leaves only this helper, which is enough as each test does nothing after calling it.
class FocusKeyOnThreeButtons : public testing::TestWithParam<FocusMove> {
protected:
    void ExpectTheTabOrderInTheKeysDirection(Qt::LayoutDirection direction)
    {
        // Tab order B, A, C: forward from B goes B -> A -> C -> B, back goes B -> C -> A -> B.
        ThreeButtons window({ 1, 0, 2 }, direction);
        ASSERT_TRUE(window.ShowActive());
        ASSERT_EQ(ThreeButtons::Focused(), "B");
        // The first press already tells the directions apart, A against C; the third has to return
        // to B, which shows the wrap.
        QStringList const forward { "A", "C", "B" };
        QStringList const back { "C", "A", "B" };
        QStringList visited;
        for (int i = 0; i < 3; ++i) {
            window.PressKey(GetParam().key, GetParam().modifiers);
            visited.push_back(ThreeButtons::Focused());
        }
        EXPECT_EQ(visited, GetParam().forward ? forward : back);
    }
};

TEST_P(FocusKeyOnThreeButtons, FollowsTheTabOrderInItsDirectionAndWraps)
{
    ExpectTheTabOrderInTheKeysDirection(Qt::LeftToRight);
}

// Qt's push button turns Left and Right around in a right-to-left layout;
// here Right goes forward and Left back whichever way the window reads.
TEST_P(FocusKeyOnThreeButtons, KeepsItsDirectionInARightToLeftWindow)
{
    ExpectTheTabOrderInTheKeysDirection(Qt::RightToLeft);
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusKeyOnThreeButtons, testing::ValuesIn(FocusMoves), RowName());

}
