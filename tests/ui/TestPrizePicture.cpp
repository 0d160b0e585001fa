/*
 * Drives the main window through losing spins, winning spins and hides, and checks what becomes of
 * its picture between loading and painting. Loading keeps the JPEG bytes and knows the size
 * without decoding; the first paint after a winning spin decodes, and the raster is then kept
 * through hiding and revealing. Since that paint comes from the event loop, the tests show the
 * window, spin, and then wait until the decode count or the list of reports changes. Pictures that
 * fail at paint time must be reported once and leave the window working, while bytes that are no
 * JPEG must stop the load itself.
 */
#include "platform/application/TApplication.h"
#include "platform/forms/TResources.h"
#include "platform/pictures/PictureFrame.h"
#include "platform/pictures/TJPEGImage.h"
#include "tests/support/Form1Description.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/LargeMapRefusal.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/PixelCounts.h"
#include "tests/support/RowName.h"
#include "tests/support/UnregisteredPictureClass.h"
#include "tests/support/WindowColours.h"

#include <QScreen>
#include <QTest>

#include <optional>

using namespace seven;
using seven::test::At;
using seven::test::Form1Description;
using seven::test::FramedPicture;
using seven::test::JpegFixtures;
using seven::test::KnownSeeds;
using seven::test::LargeMapRefusal;
using seven::test::RowName;
using seven::test::UnregisteredPictureClass;
using seven::test::WindowColours;

namespace {

// An upper bound in milliseconds, not a delay: qWaitFor runs the event loop and returns as soon as
// its condition holds, so only a failing test waits this long.
constexpr int WaitMs = 5000;

class PrizePicture : public seven::test::MainWindowFixture {
protected:
    // Null when the image holds no graphic or one of another class. Tests that go on to use the
    // raster dereference the result directly, so they need a picture that did load.
    TJPEGImage* Picture() const { return dynamic_cast<TJPEGImage*>(form->Image1->Picture().Graphic()); }

    // Lets the window paint what is pending.
    void Settle() const
    {
        // repaint() paints at once, before returning; processEvents() then delivers what is still
        // queued, such as updates asked for by a click.
        form->ClientArea().repaint();
        QCoreApplication::processEvents();
    }

    // Makes the window again from the real description, with another picture.
    void LoadWindowWithPicture(TByteRun framed)
    {
        // Call this before ShowWindow, because the fixture's form is replaced and the new one is
        // not shown yet. The lambda ignores the name it is asked for and hands over the same bytes
        // each time. If Read throws, form already holds the new, partly read window.
        form = std::make_unique<TForm1>();
        Form1Description::Read(*form, Form1Description::Text(), [framed](std::string_view) { return std::optional<TByteRun>(framed); });
    }

    QRect ImageBox() const { return form->Image1->BoundsRect(); }
    QRect BannerBox() const { return form->Label4->BoundsRect(); }
};

TEST_F(PrizePicture, LoadKeepsTheEmbeddedBytesAndDecodesNothing)
{
    TJPEGImage const* picture = Picture();
    ASSERT_NE(picture, nullptr);
    // The size and the colour details are known while the decode count is still zero, so they
    // cannot have come from decoded pixels.
    EXPECT_EQ(picture->Width(), 2592);
    EXPECT_EQ(picture->Height(), 1944);
    EXPECT_FALSE(picture->Header().grey);
    EXPECT_FALSE(picture->Header().progressive);
    EXPECT_EQ(Decodes(), 0);

    auto const embedded = TResources::Find("prize.picture");
    ASSERT_TRUE(embedded);
    auto const stored = embedded->Bytes();
    auto const jpegData = stored.subspan(PictureFrame::GraphicOffset(PictureFrame::ReadClassName(stored)));
    // Comparing addresses rather than contents is what rules out a copy. The stored run holds a
    // class name, then a count of CountSize bytes, then the JPEG data, so the picture must start
    // just past the count and be as long as the count says.
    EXPECT_EQ(picture->Bytes().Data(), jpegData.data() + PictureFrame::CountSize) << "the picture uses the embedded bytes in place";
    EXPECT_EQ(picture->Bytes().Size(), PictureFrame::ReadCount(jpegData));
}

TEST_F(PrizePicture, IsDecodedOnceAtTheFirstWinningPaintAndKept)
{
    ShowWindow();
    SpinFrom(KnownSeeds::Losing);
    Settle();
    EXPECT_EQ(Decodes(), 0) << "nothing is decoded while the picture is hidden";

    SpinFrom(KnownSeeds::Winning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Decodes() == 1; }, WaitMs));
    // The address is kept for the later checks: a second decode could replace the raster with an
    // identical one, which comparing pixels would not show.
    JpegRaster const* const raster = Picture()->Raster();
    ASSERT_NE(raster, nullptr);
    // Three bytes per pixel with no padding: 2592 * 3 = 7776 bytes a row, and 7776 * 1944 rows =
    // 15,116,544.
    EXPECT_EQ(raster->BytesPerLine(), 7776u);
    EXPECT_EQ(raster->Pixels().size(), 15'116'544u);

    ClickHide();
    Settle();
    EXPECT_EQ(Picture()->Raster(), raster) << "hiding keeps the decoded picture";
    SpinFrom(KnownSeeds::SevenFirst);
    for (int repaint = 0; repaint < 20; ++repaint)
        Settle();
    EXPECT_EQ(Decodes(), 1);
    EXPECT_EQ(Picture()->Raster(), raster);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

TEST_F(PrizePicture, FillsItsBoxWithTheWholePhotographUnderTheBanner)
{
    ShowWindow();
    SpinFrom(KnownSeeds::Winning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Decodes() == 1; }, WaitMs));
    QImage const window = Render();
    JpegRaster const& raster = *Picture()->Raster();
    QRect const box = ImageBox();
    ASSERT_EQ(box, QRect(384, 128, 441, 321));

    // The source pixel under the centre of a box pixel, worked out by hand:
    // column x's centre lies at (x + 0.5) * 2592 / 441, row y's at
    // (y + 0.5) * 1944 / 321. Box column 24 and row 53 fall exactly on a
    // pixel's left and top edges (144.0 and 324.0), as do column 220 and row 160.
    struct Sample {
        QPoint box;
        QPoint source;
    };
    // The fraction is dropped, not rounded: box column 100 gives 100.5 * 2592 / 441 = 590.69,
    // hence 590, and row 250 gives 250.5 * 1944 / 321 = 1517.05, hence 1517. The four corners
    // catch a picture that is cropped or shifted.
    Sample const samples[] {
        { { 0, 0 }, { 2, 3 } },
        { { 440, 0 }, { 2589, 3 } },
        { { 0, 320 }, { 2, 1940 } },
        { { 440, 320 }, { 2589, 1940 } },
        { { 24, 53 }, { 144, 324 } },
        { { 220, 160 }, { 1296, 972 } },
        { { 100, 250 }, { 590, 1517 } },
    };
    for (auto const& [point, source] : samples) {
        // A raster row stores its pixels as blue, green, red, the reverse of the order qRgb takes,
        // hence the indices 2, 1, 0.
        auto const* pixel = raster.Row(source.y()).data() + 3 * source.x();
        EXPECT_EQ(window.pixel(box.topLeft() + point), qRgb(pixel[2], pixel[1], pixel[0]))
            << "box pixel " << point.x() << "," << point.y() << " from source pixel " << source.x() << "," << source.y();
    }

    // The banner is drawn after the picture, so it covers the box's lower-left corner.
    QRect const overlap = box & BannerBox();
    // Without an overlap the points below would lie outside both boxes and prove nothing about the
    // drawing order.
    ASSERT_FALSE(overlap.isEmpty());
    // A point may fall on the banner's lettering or on its background, so either colour is
    // accepted.
    for (QPoint point : { overlap.topLeft(), overlap.bottomRight(), overlap.center() }) {
        QRgb const pixel = At(window, point);
        EXPECT_TRUE(pixel == WindowColours::Yellow || pixel == WindowColours::Red) << "banner colour expected at " << point.x() << "," << point.y();
    }
}

TEST_F(PrizePicture, HidingFillsTheBoxWithTheWindowColourButKeepsTheBanner)
{
    ShowWindow();
    SpinFrom(KnownSeeds::Winning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Decodes() == 1; }, WaitMs));
    ClickHide();
    Settle();
    QImage const window = Render();
    QRgb const windowColour = form->Color().Resolve().rgb();
    QRect const box = ImageBox();
    int wrong = 0;
    // Every fifth pixel each way is enough to find leftovers of the picture: 89 columns by 65
    // rows. Mismatches are counted so that a failure gives one number instead of thousands of
    // messages.
    for (int y = box.top(); y <= box.bottom(); y += 5) {
        for (int x = box.left(); x <= box.right(); x += 5) {
            if (!BannerBox().contains(x, y) && window.pixel(x, y) != windowColour)
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Hiding repaints the whole box, so the banner's corner has to be drawn again over the window
    // colour.
    EXPECT_EQ(At(window, (box & BannerBox()).topLeft()), WindowColours::Yellow);
}

TEST_F(PrizePicture, EmptyPictureIsReportedOnceAndTheWindowGoesOn)
{
    // A picture with no bytes still loads; the error appears only when the first paint tries to
    // decode it.
    LoadWindowWithPicture(FramedPicture({}));
    ShowWindow();
    SpinFrom(KnownSeeds::Winning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, WaitMs));
    // Comparing the whole list also checks that there was just one report. It is cleared
    // afterwards so that a second attempt at decoding would show up below.
    EXPECT_EQ(reports, QStringList { Application->Title() + ": JPEG error #42." });
    reports.clear();

    for (int repaint = 0; repaint < 5; ++repaint)
        Settle();
    SpinFrom(KnownSeeds::Losing);
    Settle();
    EXPECT_TRUE(reports.isEmpty()) << "the decode is not tried again";
    EXPECT_EQ(DigitCaptions(), (QStringList { "0", "0", "8" })) << "the window still answers";
}

struct FailedDecodeCase {
    char const* name;
    // The picture the window is made with; none keeps the prize picture.
    std::optional<TByteRun> (*picture)();
    // Anonymous mappings of this many bytes or more are refused throughout
    // the test, as on a machine short of memory; 0 refuses none.
    std::size_t refusedFrom;
    // The text expected after the application's title and a colon.
    char const* report;
};

class PrizePictureThatFails : public PrizePicture, public testing::WithParamInterface<FailedDecodeCase> { };

TEST_P(PrizePictureThatFails, IsReportedOnceAndEveryPaintShowsTheSameBox)
{
    // Made before the window is shown and destroyed when the test body ends, so the refusal covers
    // the first decode and the later repaints alike. It stays empty for a row whose limit is 0.
    std::optional<LargeMapRefusal> shortOfMemory;
    if (GetParam().refusedFrom > 0)
        shortOfMemory.emplace(GetParam().refusedFrom);
    if (auto const framed = GetParam().picture())
        LoadWindowWithPicture(*framed);
    ShowWindow();
    // Given in the form's coordinates, since grabWindow captures the form's whole window and the
    // box is cut out of that image.
    QRect const box(form->Image1->mapTo(form.get(), QPoint(0, 0)), form->Image1->size());
    // What the window holds on screen, without painting it again.
    auto const shownBox = [&] { return form->screen()->grabWindow(form->winId()).toImage().copy(box); };

    SpinFrom(KnownSeeds::Winning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, WaitMs));
    EXPECT_EQ(reports, QStringList { Application->Title() + ": " + GetParam().report });
    reports.clear();
    // Taken before Settle, so it holds what the failing paint itself left on the screen.
    QImage const atTheFailure = shownBox();
    // A decode tried again would make a raster of its own.
    JpegRaster const* const rasterOfTheFailure = Picture()->Raster();
    // A failed decode still leaves a raster object behind, even when the memory for its pixels was
    // refused; later paints use it instead of decoding again.
    ASSERT_NE(rasterOfTheFailure, nullptr);

    Settle();
    QImage const repainted = shownBox();
    ClickHide();
    Settle();
    SpinFrom(KnownSeeds::Winning);
    Settle();
    QImage const revealedAgain = shownBox();

    EXPECT_TRUE(atTheFailure == repainted) << "the paint that failed and the next one differ";
    EXPECT_TRUE(repainted == revealedAgain);
    // No row was decoded: black wherever the banner leaves the box uncovered.
    QRect const banner = form->Label4->BoundsRect().translated(-form->Image1->BoundsRect().topLeft());
    // The copied image starts at the picture's corner, so the banner's box was moved by the same
    // amount: window point (384, 296) becomes (0, 168) here.
    int notBlack = 0;
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x)
            notBlack += !banner.contains(x, y) && repainted.pixel(x, y) != qRgb(0, 0, 0);
    }
    EXPECT_EQ(notBlack, 0);
    EXPECT_TRUE(reports.isEmpty()) << "the decode is not tried again";
    EXPECT_EQ(Picture()->Raster(), rasterOfTheFailure) << "the decode is not tried again";
}

// The CMYK file gets through loading and fails only when decoded. The limit of 15,000,000 lies
// just below the raster's size, so that one block is refused while smaller mappings still succeed.
INSTANTIATE_TEST_SUITE_P(Pictures, PrizePictureThatFails,
    testing::Values(
        FailedDecodeCase { "Cmyk", [] {
                              return std::optional(FramedPicture(
                                  JpegFixtures::Encode(JpegFixtures::Gradient(64, 48), { .inks = JpegFixtures::Inks::Cmyk })));
                          },
            0, "JPEG error #27." },
        // The prize picture's raster is 15,116,544 bytes.
        FailedDecodeCase { "NoMemoryForTheRaster", [] { return std::optional<TByteRun>(); }, 15'000'000, "std::bad_alloc." }),
    RowName());

class PrizePictureOfAnUnregisteredClass : public PrizePicture, public testing::WithParamInterface<UnregisteredPictureClass> { };

TEST_P(PrizePictureOfAnUnregisteredClass, StaysEmptyWithoutError)
{
    // The JPEG data is sound and only the class name stored in front of it is unknown, so an empty
    // picture here can be put down to the name alone.
    LoadWindowWithPicture(FramedPicture(JpegFixtures::Encode(JpegFixtures::Gradient(32, 32), {}), GetParam().className));
    EXPECT_EQ(form->Image1->Picture().Graphic(), nullptr);
    ShowWindow();
    SpinFrom(KnownSeeds::Winning);
    Settle();
    // The spin still makes the image control visible; it just has no graphic to draw.
    EXPECT_TRUE(form->Image1->Visible());
    EXPECT_TRUE(reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, PrizePictureOfAnUnregisteredClass, testing::ValuesIn(UnregisteredPictureClass::Rows()), RowName());

TEST_F(PrizePicture, DamagedPictureStopsTheWindowFromLoading)
{
    // Unlike the empty picture, these bytes are rejected while the window is being read, so the
    // error arrives as an exception and not in reports. Its text must name the property being
    // read.
    std::vector<std::uint8_t> const notAJpeg { 'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g' };
    try {
        LoadWindowWithPicture(FramedPicture(notAJpeg));
        FAIL() << "a damaged picture was accepted";
    } catch (EReadError const& error) {
        EXPECT_STREQ(error.what(), "Error reading Image1.Picture.Data: JPEG error #53");
    }
}

}
