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

#include "tests/support/MainWindowFixture.h"

#include <QFontInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <ostream>

using namespace seven;
using seven::test::MainWindowFixture;

namespace {

struct DensityCase {
    int dotsPerInch;
    // Font heights in pixels.
    int windowFont;
    int digitFont;
    int bannerFont;
    // Image1, Label1, Label2, Label3, Label4, Button1, Button2.
    std::array<QRect, 7> boxes;
    // The smallest client area that shows every visible control.
    QSize extent;
    bool horizontalScrollBar;
    bool verticalScrollBar;
};

std::vector<DensityCase> const Densities {
    { 96, 11, 64, 32,
        { QRect(384, 128, 441, 321), QRect(408, 0, 100, 121), QRect(536, 0, 150, 113), QRect(696, 0, 150, 100),
            QRect(8, 296, 423, 38), QRect(48, 56, 145, 65), QRect(48, 184, 177, 57) },
        { 846, 334 }, false, false },
    { 120, 13, 73, 36,
        { QRect(443, 147, 508, 371), QRect(470, 0, 116, 139), QRect(618, 0, 173, 130), QRect(803, 0, 173, 115),
            QRect(9, 341, 476, 42), QRect(55, 64, 167, 75), QRect(55, 212, 204, 66) },
        { 976, 383 }, true, false },
    { 144, 16, 93, 46,
        { QRect(561, 187, 644, 469), QRect(596, 0, 146, 176), QRect(783, 0, 219, 165), QRect(1017, 0, 219, 146),
            QRect(11, 432, 608, 54), QRect(70, 81, 212, 95), QRect(70, 268, 258, 84) },
        { 1236, 486 }, true, true },
    { 192, 22, 123, 61,
        { QRect(738, 246, 848, 617), QRect(784, 0, 192, 232), QRect(1030, 0, 289, 217), QRect(1338, 0, 288, 192),
            QRect(15, 569, 806, 72), QRect(92, 107, 279, 125), QRect(92, 353, 340, 110) },
        { 1626, 641 }, true, true },
};

void PrintTo(DensityCase const& density, std::ostream* out)
{
    *out << density.dotsPerInch << " dpi";
}

class ScreenDensity : public MainWindowFixture, public testing::WithParamInterface<DensityCase> {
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
    EXPECT_EQ(form->ClientArea().minimumSize(), expected.extent);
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

INSTANTIATE_TEST_SUITE_P(Screens, ScreenDensity, testing::ValuesIn(Densities),
    [](auto const& info) { return "At" + std::to_string(info.param.dotsPerInch) + "dpi"; });

}
