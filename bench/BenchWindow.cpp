#include "bench/BenchWindow.h"

#include "game/TSpinGame.h"
#include "platform/application/TApplication.h"
#include "platform/pictures/TJPEGImage.h"
#include "tests/support/KnownSeeds.h"

#include <QTest>

#include <stdexcept>

namespace seven::bench {

namespace {

constexpr int WaitMilliseconds = 5000;

test::FakeClock& InstallFakeClock(TForm1& form)
{
    auto clock = std::make_unique<test::FakeClock>();
    auto& installed = *clock;
    form.Keep(std::make_unique<TSpinGame>(std::move(clock)));
    return installed;
}

}

BenchWindow::BenchWindow()
    : m_form(Application->CreateForm<TForm1>())
    , m_clock(&InstallFakeClock(m_form))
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
        m_clock->counter = test::KnownSeeds::Winning;
        m_form.Button1->Click();
    }
    return QTest::qWaitFor([this] { return Picture() && Picture()->Raster(); }, WaitMilliseconds);
}

}
