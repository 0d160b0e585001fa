#include "bench/BenchWindow.h"

#include "platform/application/TApplication.h"
#include "platform/pictures/TJPEGImage.h"
#include "tests/support/KnownSeeds.h"

#include <QTest>

#include <stdexcept>

namespace seven::bench {

namespace {

constexpr int WaitMilliseconds = 5000;

}

BenchWindow::BenchWindow()
    : m_form(Application->CreateForm<TForm1>())
{
    m_form.Show();
    if (!QTest::qWaitForWindowExposed(&m_form, WaitMilliseconds))
        throw std::runtime_error("the window never came on screen");
}

TJPEGImage const* BenchWindow::Picture() const
{
    return dynamic_cast<TJPEGImage const*>(m_form.Image1->Picture().Graphic());
}

bool BenchWindow::ShowPicture()
{
    if (!m_form.Image1->Visible()) {
        m_games.clock.counter = test::KnownSeeds::Winning;
        m_form.Button1->Click();
    }
    return QTest::qWaitFor([this] { return Picture() && Picture()->Raster(); }, WaitMilliseconds);
}

}
