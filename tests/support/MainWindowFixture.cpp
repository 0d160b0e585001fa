/*
 * Sets up the real window with a test clock, a decode counter and a message box listener, then
 * offers the tests mouse, keyboard and drawing helpers on it. The helpers work on the form and
 * clock made in SetUp. TearDown takes the window down before the things it depends on, and checks
 * the collected reports in between.
 */
#include "tests/support/MainWindowFixture.h"

#include "platform/application/TApplication.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/Form1Description.h"

#include <QTest>

namespace seven::test {

void MainWindowFixture::SetUp()
{
    games = std::make_unique<FakeClockGames>();
    clock = &games->clock;
    // The count starts before the form exists, so pictures decoded while the description is read
    // are included.
    decodes = std::make_unique<JpegDecodeCount>();
    boxes = std::make_unique<MessageBoxes>([this](MessageBoxes::Box const& box) { reports.push_back(box.title + ": " + box.text); });
    form = std::make_unique<TForm1>();
    Form1Description::Read(*form, Form1Description::Text(), &TResources::Find);
}

void MainWindowFixture::TearDown()
{
    // Reports queued for after a paint come up here, while they are still noted.
    QCoreApplication::sendPostedEvents();
    // The form goes while the factory, its clock and the message box listener still live, because
    // the games read that clock and must not outlast it in use.
    form.reset();
    // A second pass delivers events posted during the form's destruction, so that a report among
    // them is noted before the check.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(reports.isEmpty()) << "unexpected failure reports: " << reports.join(QLatin1Char('\n')).toStdString();
    boxes.reset();
    games.reset();
}

void MainWindowFixture::ShowWindow()
{
    ASSERT_TRUE(ActiveWindow::Show(*form));
}

testing::AssertionResult MainWindowFixture::OuterBoxBecomesTheDescribedOne() const
{
    if (QTest::qWaitFor([this] { return form->frameGeometry() == DescribedOuterBox; }, 3000))
        return testing::AssertionSuccess();
    QRect const box = form->frameGeometry();
    return testing::AssertionFailure() << "frame geometry is " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
}

void MainWindowFixture::SpinFrom(std::uint32_t seed)
{
    // The click reads the clock, so the seed must be in place first. A seed of 23, for example,
    // draws 7, 1, 7.
    clock->counter = seed;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
}

void MainWindowFixture::ClickHide()
{
    QTest::mouseClick(form->Button2, Qt::LeftButton);
}

void MainWindowFixture::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A widget has a window handle only once its native window is created, so the window should be
    // shown before this.
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

void MainWindowFixture::ClickThroughWindow(QWidget& control)
{
    // The event goes to the window, so the control's centre is converted from its own coordinates
    // to the form's.
    QPoint const centre = control.mapTo(form.get(), control.rect().center());
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

QStringList MainWindowFixture::DigitCaptions() const
{
    return { form->Label1->Caption(), form->Label2->Caption(), form->Label3->Caption() };
}

QImage MainWindowFixture::Render() const
{
    return form->ClientArea().grab().toImage();
}

int MainWindowFixture::Decodes() const
{
    return decodes->Decodes();
}

}
