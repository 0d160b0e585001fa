#include "tests/support/MainWindowFixture.h"

#include "platform/application/TApplication.h"
#include "platform/pictures/TJPEGImage.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/Form1Description.h"

#include <QTest>

namespace seven::test {

void MainWindowFixture::SetUp()
{
    form = std::make_unique<TForm1>();
    Form1Description::Read(*form, Form1Description::Text(), &TResources::Find);
    auto fakeClock = std::make_unique<FakeClock>();
    clock = fakeClock.get();
    form->Keep(std::make_unique<TSpinGame>(std::move(fakeClock)));
    Application->SetMessageBox([this](QString const& caption, QString const& text) {
        reports.push_back(caption + ": " + text);
    });
}

void MainWindowFixture::TearDown()
{
    // Reports queued for after a paint land here, not in a real box after the test.
    QCoreApplication::sendPostedEvents();
    form.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(reports.isEmpty()) << "unexpected failure reports: " << reports.join(QLatin1Char('\n')).toStdString();
    Application->SetMessageBox(nullptr);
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
    clock->counter = seed;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
}

void MainWindowFixture::ClickHide()
{
    QTest::mouseClick(form->Button2, Qt::LeftButton);
}

void MainWindowFixture::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

void MainWindowFixture::ClickThroughWindow(QWidget& control)
{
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
    return dynamic_cast<TJPEGImage const&>(*form->Image1->Picture().Graphic()).DecodeCount();
}

}
