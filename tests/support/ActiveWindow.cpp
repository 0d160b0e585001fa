/*
 * Shows a window and blocks in two stages: activation is requested only after the window is
 * exposed, and each stage has its own time limit, so one call can wait up to twice WaitMs.
 */
#include "tests/support/ActiveWindow.h"

#include "platform/forms/TForm.h"

#include <QTest>

namespace seven::test {

namespace {

constexpr int WaitMs = 5000;

}

testing::AssertionResult ActiveWindow::Show(TForm& window)
{
    window.Show();
    if (!QTest::qWaitForWindowExposed(&window, WaitMs))
        return testing::AssertionFailure() << "the window was not on screen within " << WaitMs << " ms";
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, WaitMs))
        return testing::AssertionFailure() << "the window was not active within " << WaitMs << " ms";
    return testing::AssertionSuccess();
}

}
