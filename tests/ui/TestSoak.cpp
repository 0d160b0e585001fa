// A long run of random clicks, keys, pointer moves and repaints on the real
// window. After every event the window must agree with a model of what the
// events so far should have done, and its memory must stay flat once warm.
//
// SEVEN_SOAK_EVENTS sets how many events to run (100000 unless set) and
// SEVEN_SOAK_SEED the seed of the event sequence; both are read by this test
// alone. A failure names the seed and the event that broke the window.

#include "game/TDigitGenerator.h"
#include "platform/pictures/TJPEGImage.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ProcessStatus.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string>

using namespace seven;
using seven::test::FakeClock;
using seven::test::MainWindowFixture;

namespace {

constexpr int DefaultEvents = 100'000;
constexpr std::uint32_t DefaultSeed = 20'240'607;
constexpr int WarmUpEvents = 10'000;
constexpr int RepaintEvery = 1'000;
constexpr int DispatchEvery = 50;
constexpr long AllowedGrowthKb = 2 * 1024;

// AddressSanitizer holds freed blocks back in quarantine, so there the
// resident size grows whatever the program does; LeakSanitizer looks for
// leaks instead when the test program ends.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentSizeTellsLeaks = false;
#elif defined(__has_feature)
constexpr bool ResidentSizeTellsLeaks = !__has_feature(address_sanitizer);
#else
constexpr bool ResidentSizeTellsLeaks = true;
#endif

enum class Action {
    SpinClick,
    HideClick,
    Enter,
    Space,
    Tab,
    ShiftTab,
    Right,
    Down,
    Left,
    Up,
    HoverLabel1
};

struct WeightedAction {
    Action action;
    char const* name;
    int weight;
};

constexpr std::array Actions {
    WeightedAction { Action::SpinClick, "spin click", 3 },
    WeightedAction { Action::HideClick, "hide click", 2 },
    WeightedAction { Action::Enter, "Enter", 2 },
    WeightedAction { Action::Space, "Space", 2 },
    WeightedAction { Action::Tab, "Tab", 1 },
    WeightedAction { Action::ShiftTab, "Shift+Tab", 1 },
    WeightedAction { Action::Right, "Right", 1 },
    WeightedAction { Action::Down, "Down", 1 },
    WeightedAction { Action::Left, "Left", 1 },
    WeightedAction { Action::Up, "Up", 1 },
    WeightedAction { Action::HoverLabel1, "pointer over Label1", 3 },
};

// Picked by plain arithmetic on the generator's output, so that a seed gives
// the same sequence with any standard library.
WeightedAction const& PickAction(std::mt19937& random)
{
    int total = 0;
    for (auto const& entry : Actions)
        total += entry.weight;
    int ticket = static_cast<int>(random() % static_cast<std::uint32_t>(total));
    for (auto const& entry : Actions) {
        if (ticket < entry.weight)
            return entry;
        ticket -= entry.weight;
    }
    return Actions.back();
}

int EnvironmentNumber(char const* name, int fallback)
{
    bool ok = false;
    int const value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

long ResidentKb()
{
    return seven::test::StatusKilobytes("VmRSS");
}

// The digits a spin from this clock reading must show.
QStringList DigitsFrom(std::uint32_t seed)
{
    FakeClock clock;
    clock.counter = seed;
    TDigitGenerator generator(clock);
    generator.Reseed();
    QStringList digits;
    for (int i = 0; i < 3; ++i)
        digits.push_back(QString::number(generator.DrawBelow(10)));
    return digits;
}

bool IsOneDigit(QString const& text)
{
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

class Soak : public MainWindowFixture {
protected:
    void Perform(Action action, std::mt19937& random);
    // What is wrong with the window now, or empty when it agrees with the model.
    std::string BrokenInvariant() const;

    TJPEGImage const* Picture() const { return dynamic_cast<TJPEGImage*>(form->Image1->Picture().Graphic()); }

    bool pictureShownAtRepaint { false };

private:
    void Press(int button, std::uint32_t seed);
    void MoveFocus() { m_focused = 1 - m_focused; }
    QWidget* FocusedButton() const { return m_focused == 0 ? form->Button1 : form->Button2; }

    // The model: which button has the focus (0 is Button1), how many spins
    // ran, the digits shown and whether the picture is up.
    int m_focused { 0 };
    int m_spins { 0 };
    QStringList m_digits { "", "", "" };
    bool m_pictureShown { false };
};

void Soak::Perform(Action action, std::mt19937& random)
{
    // Every event sets a fresh clock reading, so a spin no event asked for
    // shows as digits the model does not expect.
    std::uint32_t const seed = random();
    clock->counter = seed;
    switch (action) {
    case Action::SpinClick:
        ClickThroughWindow(*form->Button1);
        m_focused = 0;
        Press(0, seed);
        break;
    case Action::HideClick:
        ClickThroughWindow(*form->Button2);
        m_focused = 1;
        Press(1, seed);
        break;
    case Action::Enter:
        PressKey(Qt::Key_Return);
        Press(m_focused, seed);
        break;
    case Action::Space:
        PressKey(Qt::Key_Space);
        Press(m_focused, seed);
        break;
    case Action::Tab:
        PressKey(Qt::Key_Tab);
        MoveFocus();
        break;
    case Action::ShiftTab:
        PressKey(Qt::Key_Tab, Qt::ShiftModifier);
        MoveFocus();
        break;
    case Action::Right:
        PressKey(Qt::Key_Right);
        MoveFocus();
        break;
    case Action::Down:
        PressKey(Qt::Key_Down);
        MoveFocus();
        break;
    case Action::Left:
        PressKey(Qt::Key_Left);
        MoveFocus();
        break;
    case Action::Up:
        PressKey(Qt::Key_Up);
        MoveFocus();
        break;
    case Action::HoverLabel1: {
        QSize const box = form->Label1->size();
        QPoint const at(static_cast<int>(random() % static_cast<std::uint32_t>(box.width())),
            static_cast<int>(random() % static_cast<std::uint32_t>(box.height())));
        QTest::mouseMove(form->Label1, at);
        break;
    }
    }
}

void Soak::Press(int button, std::uint32_t seed)
{
    if (button == 1) {
        m_pictureShown = false;
        return;
    }
    ++m_spins;
    m_digits = DigitsFrom(seed);
    if (m_digits.contains(QStringLiteral("7")))
        m_pictureShown = true;
}

std::string Soak::BrokenInvariant() const
{
    // One game for the window's whole life, made at its first spin or hide.
    if (games->Made() > 1)
        return "the window's game was made " + std::to_string(games->Made()) + " times";
    bool const gameShowsPicture = games->Last() && games->Last()->PictureVisible();
    if (clock->reads != m_spins)
        return "the game spun " + std::to_string(clock->reads) + " times, not " + std::to_string(m_spins);
    QStringList const shown = DigitCaptions();
    if (m_spins > 0 && !std::ranges::all_of(shown, IsOneDigit))
        return "a digit label holds \"" + shown.join(QLatin1Char('|')).toStdString() + "\"";
    if (shown != m_digits)
        return "the labels show " + shown.join(QLatin1Char(' ')).toStdString() + ", not "
            + m_digits.join(QLatin1Char(' ')).toStdString();
    if (gameShowsPicture != m_pictureShown)
        return "the game's picture flag is " + std::to_string(gameShowsPicture);
    if (form->Image1->Visible() != gameShowsPicture || form->Image1->isVisible() != gameShowsPicture)
        return "Image1 is visible " + std::to_string(form->Image1->isVisible()) + " with the game's flag "
            + std::to_string(gameShowsPicture);
    if (QApplication::focusWidget() != FocusedButton())
        return "the focus is not on Button" + std::to_string(m_focused + 1);
    if (Decodes() > 1)
        return "the picture was decoded " + std::to_string(Decodes()) + " times";
    if (!reports.isEmpty())
        return "a failure was reported: " + reports.join(QLatin1Char('\n')).toStdString();
    return {};
}

TEST_F(Soak, RandomEventsKeepTheWindowRightAndItsMemoryFlat)
{
    int const events = EnvironmentNumber("SEVEN_SOAK_EVENTS", DefaultEvents);
    auto const seed = static_cast<std::uint32_t>(EnvironmentNumber("SEVEN_SOAK_SEED", static_cast<int>(DefaultSeed)));
    int const warmUp = std::min(WarmUpEvents, events / 2);
    ShowWindow();
    ASSERT_NE(Picture(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), form->Button1);

    std::mt19937 random(seed);
    long warmKb = ResidentKb();
    for (int event = 1; event <= events; ++event) {
        auto const& picked = PickAction(random);
        Perform(picked.action, random);
        if (event % DispatchEvery == 0)
            QCoreApplication::processEvents();
        if (event % RepaintEvery == 0) {
            pictureShownAtRepaint = pictureShownAtRepaint || form->Image1->isVisible();
            form->ClientArea().repaint();
        }
        if (auto const broken = BrokenInvariant(); !broken.empty())
            FAIL() << "seed " << seed << ", event " << event << " (" << picked.name << "): " << broken;
        if (event == warmUp)
            warmKb = ResidentKb();
    }

    long const endKb = ResidentKb();
    std::printf("soak: %d events from seed %u, resident %ld kB after %d events, %ld kB at the end\n", events, seed,
        warmKb, warmUp, endKb);
    EXPECT_EQ(Decodes(), pictureShownAtRepaint ? 1 : 0);
    if (ResidentSizeTellsLeaks) {
        EXPECT_LE(endKb - warmKb, AllowedGrowthKb) << "memory grew from " << warmKb << " kB to " << endKb << " kB";
    }
}

}
