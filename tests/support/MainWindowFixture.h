#pragma once

#include "tests/support/FakeClockGames.h"
#include "tests/support/JpegDecodeCount.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/QtPrinters.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

namespace seven::test {

// The real window, read from its real description, with a game whose clock
// the test sets. Failure reports are Qt's own message boxes, answered as they
// come up and noted in `reports` as "caption: text"; a test that expects some
// clears them once checked, and any left over at the end fail the test.
class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window's outer box, frame included, as its description gives it.
    static constexpr QRect DescribedOuterBox { 192, 114, 870, 500 };

    // Shows the window and waits, a bounded time, until it is on screen and active.
    void ShowWindow();
    // Waits, a bounded time, until the shown window's outer box is the
    // described one; says where it is otherwise.
    testing::AssertionResult OuterBoxBecomesTheDescribedOne() const;
    // Clicks Button1 with the mouse after setting the clock to seed.
    void SpinFrom(std::uint32_t seed);
    void ClickHide();
    // Presses and releases a key the way the platform delivers it: to the
    // window, which hands it to its focused control.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks a control through the window, as a real pointer would.
    void ClickThroughWindow(QWidget& control);
    QStringList DigitCaptions() const;
    // The window's client area as drawn now.
    QImage Render() const;
    // How many pictures have been decoded since the window was read.
    int Decodes() const;

    std::unique_ptr<FakeClockGames> games;
    std::unique_ptr<JpegDecodeCount> decodes;
    std::unique_ptr<MessageBoxes> boxes;
    std::unique_ptr<TForm1> form;
    FakeClock* clock { nullptr };
    QStringList reports;
};

}
