// The window laid out for a screen of another density, as it is read on that
// screen: no call of the test's own rescales it. Each density is its own run
// of this program on an offscreen screen of that logical density (see
// tests/ui/CMakeLists.txt); a case for another density is skipped.
//
// The expected numbers are worked out by hand from the window description
// and the fonts, not by the program's code:
// - the window font, 11 px at 96 dpi, becomes 11 * dpi / 96 px, the fraction
//   dropped: 13 px at 120, 16 at 144, 22 at 192;
// - its text height is the cell of DejaVu Sans (the look-alike of MS Sans
//   Serif) at that size: round(1901 p / 2048) + round(483 p / 2048), from
//   the ascender and descender of its hhea table in units of 2048 per em:
//   15 at 13 px, 19 at 16 px, 25 at 22 px (13 at 11 px, as stored);
// - each left, top, right and bottom edge e becomes floor(e * h / 13), the
//   width and height the differences; each label font f becomes
//   floor(f * h / 13): the digits 64 -> 73, 93, 123 px, the banner
//   32 -> 36, 46, 61 px;
// - the banner sizes itself to its text in DejaVu Sans Bold Oblique at p px:
//   ceil(27039 p / 2048) wide, 27039 being the sum of the advance widths of
//   "Счастливая семерка!!!" in its hmtx table, and ceil(2384 p / 2048) high,
//   its ascender plus descender.

#include "tests/support/DensityLayout.h"
#include "tests/support/MainWindowFixture.h"

#include <QFontInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <ostream>

using namespace seven;
using seven::test::DensityLayout;
using seven::test::MainWindowFixture;

namespace {

class ScreenDensity : public MainWindowFixture, public testing::WithParamInterface<DensityLayout> {
protected:
    void SetUp() override
    {
        // The screen's density is chosen by the platform's configuration file,
        // which is named after it; this run is on a screen of another density.
        QByteArray const screenFile = QByteArray::number(GetParam().dotsPerInch) + "dpi.json";
        if (!qgetenv("QT_QPA_PLATFORM").endsWith(screenFile))
            GTEST_SKIP() << "runs on an offscreen screen configured by " << screenFile.toStdString();
        MainWindowFixture::SetUp();
    }

    std::array<TControl*, 7> ControlsInOrder() const
    {
        return { form->Image1, form->Label1, form->Label2, form->Label3, form->Label4, form->Button1, form->Button2 };
    }
};

TEST_P(ScreenDensity, TheScreenKeepsItsDensityAndOneDevicePixelPerPixel)
{
    QScreen const& screen = *QGuiApplication::primaryScreen();
    EXPECT_EQ(screen.logicalDotsPerInchY(), GetParam().dotsPerInch);
    EXPECT_EQ(screen.devicePixelRatio(), 1.0) << "Qt enlarges the windows by the density itself";
    EXPECT_EQ(form->logicalDpiY(), GetParam().dotsPerInch);
}

TEST_P(ScreenDensity, ScalesTheFontsByTheDensityAndTheTextHeightRatio)
{
    auto const& expected = GetParam();
    EXPECT_EQ(form->Font().Height(), -expected.windowFont);
    for (TButton* button : { form->Button1, form->Button2 })
        EXPECT_EQ(button->font().pixelSize(), expected.windowFont) << "the buttons keep the window's font";
    for (TLabel* digit : { form->Label1, form->Label2, form->Label3 })
        EXPECT_EQ(digit->Font().Height(), -expected.digitFont);
    EXPECT_EQ(form->Label4->Font().Height(), -expected.bannerFont);
    // The text heights above are those of the installed faces these are.
    EXPECT_EQ(QFontInfo(form->Font().ToQFont()).styleName(), "Book");
    EXPECT_EQ(QFontInfo(form->Label4->Font().ToQFont()).styleName(), "Bold Oblique");
}

TEST_P(ScreenDensity, ScalesEveryControlsBox)
{
    auto const controls = ControlsInOrder();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i]->Widget().objectName().toStdString());
        EXPECT_EQ(controls[i]->BoundsRect(), GetParam().boxes[i]);
        EXPECT_EQ(controls[i]->Widget().geometry(), GetParam().boxes[i]);
    }
}

TEST_P(ScreenDensity, KeepsTheOuterBoxAndScrollsToWhatNoLongerFits)
{
    auto const& expected = GetParam();
    ShowWindow();
    ASSERT_TRUE(OuterBoxBecomesTheDescribedOne());
    EXPECT_EQ(form->ClientArea().minimumSize(), expected.extentPictureHidden);
    auto* scroller = form->findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    // The bars follow the layout through queued events: give them a bounded time.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return scroller->horizontalScrollBar()->isVisible() == expected.horizontalScrollBar
                && scroller->verticalScrollBar()->isVisible() == expected.verticalScrollBar;
        },
        3000))
        << "horizontal " << scroller->horizontalScrollBar()->isVisible() << ", vertical "
        << scroller->verticalScrollBar()->isVisible();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenDensity, testing::ValuesIn(DensityLayout::All()),
    [](auto const& info) { return "At" + std::to_string(info.param.dotsPerInch) + "dpi"; });

}
