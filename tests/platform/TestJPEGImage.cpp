/*
 * Tests how a JPEG picture is read, decoded and drawn, on a true colour and on an eight-bit
 * screen. Reading takes the byte count and the header only; the first draw builds the raster, and
 * later draws stretch that same raster to whatever box they are given. Because of this, tests that
 * look at the raster draw first. The fixtures are encoded in memory, and results are checked
 * through drawn pixels, the raster's address and a decode counter. The last tests cover format
 * registration and the look-up of a picture class by the name stored in its data.
 */
#include "platform/jpeg/JpegError.h"
#include "platform/palette/ScreenColours.h"
#include "platform/pictures/PictureFrame.h"
#include "platform/pictures/TJPEGImage.h"
#include "platform/pictures/TPicture.h"
#include "platform/pictures/TPictureFormats.h"
#include "platform/reader/EReadError.h"
#include "tests/support/JpegDecodeCount.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/JpegKind.h"
#include "tests/support/LargeMapRefusal.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/RowName.h"
#include "tests/support/UnregisteredPictureClass.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>

using namespace seven;
using seven::test::CountedBytes;
using seven::test::FramedPicture;
using seven::test::JpegDecodeCount;
using seven::test::JpegFixtures;
using seven::test::JpegKind;
using seven::test::LargeMapRefusal;
using seven::test::RowName;
using seven::test::UnregisteredPictureClass;

namespace {

constexpr int TrueColour = 24;
constexpr int EightBit = 8;
// Neither side is a whole multiple of the fixtures' sizes, so a default draw really stretches. The
// last pixel is (440, 320), which the corner checks rely on.
constexpr QSize Box(441, 321);

// The screen each picture is made for; what it is told is looked at where it matters.
ScreenColours& ScreenOf(int bitsPerPixel)
{
    // Both screens are built on the first call and live until the program ends, so they outlast
    // the images made for them. Tests share them, so a test that checks what a screen was told
    // should make its own.
    static ScreenColours trueColour(TrueColour);
    static ScreenColours eightBit(EightBit);
    // Any depth other than 8 gets the true colour screen.
    return bitsPerPixel == EightBit ? eightBit : trueColour;
}

std::vector<std::uint8_t> GradientJpeg(int width = 300, int height = 200, JpegFixtures::Options options = {})
{
    return JpegFixtures::Encode(JpegFixtures::Gradient(width, height), options);
}

// Takes the bare JPEG bytes and adds the count that ReadData expects in front. On return the
// header has been read but nothing is decoded, so Raster() is null until the first draw.
std::unique_ptr<TJPEGImage> ReadImage(std::vector<std::uint8_t> const& jpeg, int screenBits = TrueColour)
{
    auto image = std::make_unique<TJPEGImage>(ScreenOf(screenBits));
    // The counted run is a temporary that ends with this statement, while drawing happens later,
    // so the image must keep the bytes alive by itself.
    image->ReadData(CountedBytes(jpeg));
    return image;
}

// Returns a canvas exactly the size of the box. If Draw throws, the canvas is lost with the
// exception, so a test that wants the pixels of a failing draw needs a canvas of its own.
QImage DrawInto(TJPEGImage& image, QSize size = Box)
{
    QImage canvas(size, QImage::Format_RGB32);
    // Magenta marks what the draw leaves untouched: a box that is not fully covered keeps a colour
    // the fixtures under comparison don't have.
    canvas.fill(Qt::magenta);
    QPainter painter(&canvas);
    image.Draw(painter, QRect(QPoint(0, 0), size));
    return canvas;
}

QRgb RasterPixel(JpegRaster const& raster, int x, int y)
{
    // A row holds three bytes per pixel in the order blue, green, red, so pixel 199 starts at byte
    // 597. This fits a Bgr24 raster only; an indexed one has a single byte per pixel.
    auto const* pixel = raster.Row(y).data() + 3 * x;
    return qRgb(pixel[2], pixel[1], pixel[0]);
}

TEST(JPEGImage, ReadsTheHeaderAloneAndKeepsTheBytesInPlace)
{
    auto const jpeg = GradientJpeg(64, 48);
    // The run is kept in a variable so that its address can be compared with the image's after
    // reading.
    TByteRun const counted = CountedBytes(jpeg);
    TJPEGImage image(ScreenOf(TrueColour));
    // Counting starts before ReadData, so a decode made while reading would show up below.
    JpegDecodeCount const decodes;
    image.ReadData(counted);

    EXPECT_EQ(image.Width(), 64);
    EXPECT_EQ(image.Height(), 48);
    EXPECT_EQ(decodes.Decodes(), 0);
    EXPECT_EQ(image.Raster(), nullptr);
    EXPECT_EQ(image.Bytes().Data(), counted.Data() + PictureFrame::CountSize) << "the bytes are used where they lie, not copied";
    EXPECT_TRUE(std::ranges::equal(image.Bytes().Bytes(), jpeg));
}

class JPEGImageHeader : public testing::TestWithParam<JpegKind> { };

// The flags and sizes each row was encoded with are also the values its header must report.
TEST_P(JPEGImageHeader, TellsColourAndProgression)
{
    auto const& kind = GetParam();
    auto const image = ReadImage(kind.Encoded());
    EXPECT_EQ(image->Header().grey, kind.options.grey);
    EXPECT_EQ(image->Header().progressive, kind.options.progressive);
    EXPECT_EQ(image->Width(), kind.width);
    EXPECT_EQ(image->Height(), kind.height);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JPEGImageHeader, testing::ValuesIn(JpegKind::Rows()), RowName());

// The data includes its own count bytes, unlike the fixtures elsewhere, because the count is what
// most rows get wrong. The message must match to the letter.
struct DamagedCase {
    char const* name;
    std::vector<std::uint8_t> data;
    char const* message;
};

class DamagedJPEGData : public testing::TestWithParam<DamagedCase> { };

TEST_P(DamagedJPEGData, IsRefusedWithAClearError)
{
    TJPEGImage image(ScreenOf(TrueColour));
    try {
        // The bytes go in as they stand; CountedBytes would put a correct count in front and hide
        // the damage.
        image.ReadData(TByteRun::Copy(GetParam().data));
        FAIL() << "damaged data was accepted";
    } catch (std::exception const& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// The count is four bytes, lowest first: { 100, 0, 0, 0 } promises 100 bytes where 2 follow, and {
// 1, 0, 0, 0 } promises 1 where 2 follow. The last row's count of 4 is right, so it passes the
// framing checks and fails on its content instead.
INSTANTIATE_TEST_SUITE_P(Framing, DamagedJPEGData,
    testing::Values(DamagedCase { "NoCount", {}, "JPEG data ends inside its byte count" },
        DamagedCase { "ShortCount", { 1, 0, 0 }, "JPEG data ends inside its byte count" },
        DamagedCase { "CountPastTheEnd", { 100, 0, 0, 0, 0xFF, 0xD8 }, "JPEG data is shorter than its byte count" },
        DamagedCase { "BytesPastTheCount", { 1, 0, 0, 0, 0xFF, 0xD8 }, "JPEG data runs on past its byte count" },
        DamagedCase { "NotAJpeg", { 4, 0, 0, 0, 'a', 'b', 'c', 'd' }, "JPEG error #53" }),
    RowName());

TEST(JPEGImage, DecodesOnceWhateverIsDrawnLater)
{
    auto const image = ReadImage(GradientJpeg());
    // Created after the image was read, so it counts only what the four draws cause.
    JpegDecodeCount const decodes;
    DrawInto(*image);
    JpegRaster const* const raster = image->Raster();
    DrawInto(*image);
    DrawInto(*image, QSize(100, 80));
    DrawInto(*image);
    EXPECT_EQ(decodes.Decodes(), 1);
    EXPECT_EQ(image->Raster(), raster) << "the raster is kept, not made again";
}

// No bytes at all pass ReadData without an error, unlike bytes that are not a JPEG; the failure
// comes at the first draw. Later draws keep quiet and reuse the raster left by that failure.
TEST(JPEGImage, EmptyStreamFailsOnceAndIsNotTriedAgain)
{
    auto const image = ReadImage({});
    EXPECT_TRUE(image->Empty());
    try {
        DrawInto(*image);
        FAIL() << "an empty picture drew without error";
    } catch (JpegError const& error) {
        EXPECT_EQ(error.Code(), 42);
        EXPECT_STREQ(error.what(), "JPEG error #42");
    }
    JpegRaster const* const rasterOfTheFailure = image->Raster();
    EXPECT_NE(rasterOfTheFailure, nullptr) << "the raster exists from before the failed decode";
    EXPECT_NO_THROW(DrawInto(*image));
    // A decode tried again would make a raster of its own.
    EXPECT_EQ(image->Raster(), rasterOfTheFailure);
}

// One picture whose header reads well enough but whose decode fails, with the screen it is made
// for and the exact text of the exception its first draw throws.
struct FailedDecodeCase {
    char const* name;
    std::vector<std::uint8_t> jpeg;
    int screenBits;
    char const* failure;
    // Anonymous mappings of this many bytes or more are refused during the
    // failing draw; 0 refuses none.
    std::size_t refusedFrom { 0 };
};

class FailedDecode : public testing::TestWithParam<FailedDecodeCase> { };

TEST_P(FailedDecode, DrawsAtTheFailingDrawWhatEveryLaterDrawDraws)
{
    auto const image = ReadImage(GetParam().jpeg, GetParam().screenBits);
    // Made here rather than through DrawInto, because the pixels painted before the exception are
    // compared below. It also has to exist before memory is refused: 441 x 321 pixels of four
    // bytes are 566,244 bytes, well past the 60,000 limit of the memory rows.
    QImage failing(Box, QImage::Format_RGB32);
    failing.fill(Qt::magenta);
    {
        // The refusal lasts only to the end of this block, so the later draws have memory again
        // and would succeed if they decoded anew. The painter, declared after it, is closed first,
        // and both are gone before the canvas is compared.
        std::optional<LargeMapRefusal> shortOfMemory;
        if (GetParam().refusedFrom > 0)
            shortOfMemory.emplace(GetParam().refusedFrom);
        QPainter painter(&failing);
        try {
            image->Draw(painter, QRect(QPoint(0, 0), Box));
            ADD_FAILURE() << "the draw did not fail";
        } catch (std::exception const& error) {
            EXPECT_STREQ(error.what(), GetParam().failure);
        }
    }
    // A decode tried again would make a raster of its own.
    JpegRaster const* const rasterOfTheFailure = image->Raster();
    QImage const later = DrawInto(*image);
    EXPECT_EQ(image->Raster(), rasterOfTheFailure) << "the decode is tried again";
    EXPECT_TRUE(failing == later) << "the failing draw and the next one differ";
    EXPECT_TRUE(later == DrawInto(*image));

    // Nothing was decoded, so nothing but black is drawn.
    QImage black(Box, QImage::Format_RGB32);
    // The canvases started out magenta, so equality with black shows that the whole box was
    // painted over.
    black.fill(Qt::black);
    EXPECT_TRUE(later == black);
}

// The limit of 60,000 bytes is the size of the one-byte raster, so it also stops the three-byte
// one of 180,000 bytes.
INSTANTIATE_TEST_SUITE_P(Fixtures, FailedDecode,
    testing::Values(FailedDecodeCase { "Empty", {}, TrueColour, "JPEG error #42" },
        FailedDecodeCase { "EmptyOnEightBits", {}, EightBit, "JPEG error #42" },
        // The header reads, and the raster is sized before the colours fail.
        FailedDecodeCase { "Cmyk", GradientJpeg(60, 40, { .inks = JpegFixtures::Inks::Cmyk }), TrueColour, "JPEG error #27" },
        FailedDecodeCase { "CmykOnEightBits", GradientJpeg(60, 40, { .inks = JpegFixtures::Inks::Cmyk }), EightBit, "JPEG error #27" },
        // The pixels of either format, 300 x 200 of one or three bytes, cannot be had.
        FailedDecodeCase { "NoMemoryForThePixels", GradientJpeg(300, 200), TrueColour, "std::bad_alloc", 300 * 200 },
        FailedDecodeCase { "NoMemoryForThePixelsOnEightBits", GradientJpeg(300, 200), EightBit, "std::bad_alloc", 300 * 200 }),
    RowName());

TEST(JPEGImage, StreamThatEndsEarlyDrawsInFull)
{
    auto jpeg = GradientJpeg(300, 200);
    // Three fifths of the stream still holds the whole header, so reading succeeds and only the
    // pixel data runs short.
    jpeg.resize(jpeg.size() * 3 / 5);
    auto const image = ReadImage(jpeg);
    EXPECT_NO_THROW(DrawInto(*image));
    ASSERT_NE(image->Raster(), nullptr);
    // All 200 rows count as completed although the data stops before the last of them.
    EXPECT_EQ(image->Raster()->CompletedRows(), 200);
}

TEST(JPEGImage, DataAfterTheEndMarkerIsIgnored)
{
    auto const plain = GradientJpeg(120, 90);
    auto withTrailer = plain;
    // A complete second JPEG of another size: had its header been taken instead, the width would
    // read 32 and not 120.
    auto const second = GradientJpeg(32, 24);
    withTrailer.insert(withTrailer.end(), second.begin(), second.end());

    auto const alone = ReadImage(plain);
    auto const trailed = ReadImage(withTrailer);
    EXPECT_EQ(DrawInto(*trailed), DrawInto(*alone));
    EXPECT_EQ(trailed->Width(), 120) << "the header is the main picture's";
}

TEST(JPEGImage, GreyPictureDrawsGrey)
{
    auto const image = ReadImage(GradientJpeg(80, 60, { .grey = true }));
    QImage const drawn = DrawInto(*image);
    // Two opposite corners, the centre and one point off the diagonal; equal channels at each mean
    // no colour crept in.
    for (QPoint point : { QPoint(0, 0), QPoint(220, 160), QPoint(440, 320), QPoint(300, 40) }) {
        QRgb const pixel = drawn.pixel(point);
        EXPECT_EQ(qRed(pixel), qGreen(pixel));
        EXPECT_EQ(qGreen(pixel), qBlue(pixel));
    }
}

TEST(JPEGImage, ProgressivePictureDrawsLikeItsBaselineTwin)
{
    auto const progressive = ReadImage(GradientJpeg(120, 90, { .progressive = true, .quality = 100 }));
    auto const baseline = ReadImage(GradientJpeg(120, 90, { .quality = 100 }));
    QImage const a = DrawInto(*progressive);
    QImage const b = DrawInto(*baseline);
    int largest = 0;
    // Every seventh pixel each way gives 63 x 46 = 2898 samples. The largest green difference
    // among them is kept, since the two encodings need not decode to identical levels.
    for (int y = 0; y < Box.height(); y += 7) {
        for (int x = 0; x < Box.width(); x += 7)
            largest = std::max(largest, std::abs(qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y))));
    }
    EXPECT_LE(largest, 8);
}

// A black and white picture encoded at full quality, so that its decoded
// pixels are its own levels give or take a few.
std::vector<std::uint8_t> BlackAndWhiteJpeg(int width, int height, bool (*white)(int x, int y))
{
    JpegFixtures::Picture picture { width, height, {} };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The callback gets picture coordinates, with rows going from top to bottom, the order
            // in which the pixels are appended. It is a plain function pointer, so a lambda passed
            // here can't capture anything.
            std::uint8_t const level = white(x, y) ? 255 : 0;
            picture.rgb.insert(picture.rgb.end(), { level, level, level });
        }
    }
    return JpegFixtures::Encode(picture, { .quality = 100 });
}

// A one-pixel black and white checkerboard: picking whole pixels keeps black
// or white, averaging gives grey; and a pixel off by one is the other colour.
std::vector<std::uint8_t> CheckerboardJpeg()
{
    return BlackAndWhiteJpeg(200, 200, [](int x, int y) { return (x + y) % 2 == 1; });
}

// Green alone is enough because the black and white fixtures have equal channels. The limit leaves
// room for encoding error around 255 while keeping averaged greys, near 128, out.
bool IsWhite(QRgb pixel)
{
    return qGreen(pixel) > 200;
}

TEST(JPEGImageStretch, ExactlyTwiceMakesEachPixelATwoByTwoBlock)
{
    auto const image = ReadImage(CheckerboardJpeg());
    QImage const drawn = DrawInto(*image, QSize(400, 400));

    int wrong = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            // Dividing by two gives the source pixel: box pixels (2, 0) and (3, 1) both come from
            // (1, 0), whose sum is odd and therefore white.
            bool const whiteBlock = (x / 2 + y / 2) % 2 == 1;
            // Each mismatch adds one, so a failure reports a single total instead of up to 160,000
            // messages.
            wrong += IsWhite(drawn.pixel(x, y)) != whiteBlock;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(JPEGImageStretch, ShrinkingExactlyThreeTimesTakesTheMiddleOfEachBlock)
{
    // White only at the middle pixel of each 3 x 3 block: a box pixel taken
    // from any other pixel of its block is black.
    auto const image = ReadImage(BlackAndWhiteJpeg(150, 90, [](int x, int y) { return x % 3 == 1 && y % 3 == 1; }));
    // 150 x 90 into 50 x 30 is exactly a third each way, so box pixel (x, y) must come from source
    // pixel (3x + 1, 3y + 1); (0, 0) comes from (1, 1).
    QImage const drawn = DrawInto(*image, QSize(50, 30));

    int black = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 50; ++x)
            black += !IsWhite(drawn.pixel(x, y));
    }
    EXPECT_EQ(black, 0);
}

TEST(JPEGImageStretch, CornersOfTheBoxShowTheCornersOfThePicture)
{
    // 200 x 200 into the window's 441 x 321 box, no whole multiple either way.
    auto const image = ReadImage(CheckerboardJpeg());
    QImage const drawn = DrawInto(*image);
    // Safe to dereference only after the draw above, which creates the raster.
    JpegRaster const& raster = *image->Raster();

    EXPECT_EQ(drawn.pixel(0, 0), RasterPixel(raster, 0, 0));
    // The far edges must meet exactly: box column 440 shows source column 199, and box row 320
    // shows source row 199.
    EXPECT_EQ(drawn.pixel(440, 0), RasterPixel(raster, 199, 0));
    EXPECT_EQ(drawn.pixel(0, 320), RasterPixel(raster, 0, 199));
    EXPECT_EQ(drawn.pixel(440, 320), RasterPixel(raster, 199, 199));
    // On the checkerboard 0 + 0 is even, so black, and 199 + 0 is odd, so white. This keeps the
    // comparisons above from passing on a picture of one flat colour.
    EXPECT_FALSE(IsWhite(drawn.pixel(0, 0)));
    EXPECT_TRUE(IsWhite(drawn.pixel(440, 0)));
}

// Counts pixels whose green lies from 69 to 187. A border of 10 pixels is skipped on each side, so
// an image of 90 x 70 has 70 x 50 pixels looked at, and one 20 or less in either direction gives
// 0.
int GreyPixelsIn(QImage const& image)
{
    int grey = 0;
    for (int y = 10; y < image.height() - 10; ++y) {
        for (int x = 10; x < image.width() - 10; ++x)
            grey += std::abs(qGreen(image.pixel(x, y)) - 128) < 60;
    }
    return grey;
}

TEST(JPEGImage, TrueColourScreenPicksWholePixels)
{
    auto const image = ReadImage(CheckerboardJpeg(), TrueColour);
    // Shrinking by uneven factors would turn the checkerboard grey if neighbours were averaged,
    // while picked pixels stay black or white.
    QImage const drawn = DrawInto(*image, QSize(90, 70));
    EXPECT_EQ(image->Raster()->Format(), JpegRaster::PixelFormat::Bgr24);
    // Fewer than 350 of the 3500 inner pixels may look grey, a margin for levels that encoding has
    // shifted.
    EXPECT_LT(GreyPixelsIn(drawn), 70 * 50 / 10);
}

// Every pixel drawn is one of the raster's palette colours.
bool DrawnInPalette(QImage const& drawn, JpegRaster const& raster)
{
    auto const palette = TJPEGImage::PaletteColours(raster);
    // Stops at the first foreign colour. Alpha is forced to full before the look-up, so an entry
    // matches only if the palette lists it as opaque.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (std::find(palette.begin(), palette.end(), drawn.pixel(x, y) | 0xFF000000U) == palette.end())
                return false;
    return true;
}

TEST(JPEGImage, EightBitScreenGetsAPaletteAndAveragesIntoIt)
{
    // A one-pixel checkerboard on the left, flat grey on the right, so that
    // the palette holds black, white and a grey. Halved, the checkerboard
    // averages to that grey; picking pixels would keep black and white.
    JpegFixtures::Picture picture { 200, 100, {} };
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            std::uint8_t const level = x >= 100 ? 128 : (x + y) % 2 == 1 ? 255
                                                                         : 0;
            picture.rgb.insert(picture.rgb.end(), { level, level, level });
        }
    }
    auto const image = ReadImage(JpegFixtures::Encode(picture, { .quality = 100 }), EightBit);
    // Half size each way: a box pixel covers two black and two white source pixels, whose mean of
    // 127.5 lies next to the flat 128 on the right.
    QImage const drawn = DrawInto(*image, QSize(100, 50));
    ASSERT_NE(image->Raster(), nullptr);
    EXPECT_EQ(image->Raster()->Format(), JpegRaster::PixelFormat::Indexed8);
    EXPECT_LE(image->Raster()->Palette().size(), 236u);
    // The left 50 columns of the box come from the checkerboard half. Without its border that crop
    // leaves 30 x 30 = 900 pixels, and more than 810 must be grey.
    EXPECT_GT(GreyPixelsIn(drawn.copy(0, 0, 50, 50)), 30 * 30 * 9 / 10);
    EXPECT_TRUE(DrawnInPalette(drawn, *image->Raster())) << "the averages are drawn in the picture's own colours";
}

TEST(JPEGImage, EightBitScreenDrawsAColourPictureInItsPalette)
{
    auto const image = ReadImage(GradientJpeg(300, 200), EightBit);
    // Drawn only to have the raster made; the canvas itself isn't needed.
    DrawInto(*image);
    auto const& raster = *image->Raster();
    auto const palette = raster.Palette();
    EXPECT_GT(palette.size(), 100u) << "a gradient needs many colours";
    EXPECT_LE(palette.size(), 236u);
    // Each pixel is an index into the palette, so one at or beyond its size would be read past the
    // end.
    EXPECT_TRUE(std::ranges::all_of(raster.Pixels(), [&](std::uint8_t index) { return index < palette.size(); }));
}

TEST(JPEGImage, EightBitScreenDrawsEachBoxPixelNearTheAverageOfItsBlock)
{
    // A dithered picture shrunk twelve times: each box pixel covers a 12 x 12
    // block of palette indices, whose mean is worked out here.
    auto const image = ReadImage(GradientJpeg(1200, 900), EightBit);
    QImage const drawn = DrawInto(*image, QSize(100, 75));
    auto const& raster = *image->Raster();
    auto const palette = raster.Palette();
    int far = 0;
    for (int y = 0; y < 75; ++y) {
        for (int x = 0; x < 100; ++x) {
            int sum[3] = { 0, 0, 0 };
            // Box pixel (99, 74), the last one, covers columns 1188 to 1199 and rows 888 to 899,
            // which ends exactly at the picture's edge.
            for (int row = 12 * y; row < 12 * y + 12; ++row) {
                for (int column = 12 * x; column < 12 * x + 12; ++column) {
                    // Taking the mean from the dithered raster, not from the original gradient,
                    // leaves dithering error out and measures the shrinking alone.
                    auto const& colour = palette[raster.Row(row)[static_cast<std::size_t>(column)]];
                    sum[0] += colour.red;
                    sum[1] += colour.green;
                    sum[2] += colour.blue;
                }
            }
            QRgb const pixel = drawn.pixel(x, y);
            // Adds up the differences of the three channels, each against its mean over 144 pixels
            // rounded down. A pixel 10 off in each channel scores 30 and counts as far.
            int const off = std::abs(qRed(pixel) - sum[0] / 144) + std::abs(qGreen(pixel) - sum[1] / 144) + std::abs(qBlue(pixel) - sum[2] / 144);
            far += off > 24;
        }
    }
    // Fewer than 150 of the 7500 box pixels may miss, as a drawn colour has to come near the mean
    // without equalling it.
    EXPECT_LT(far, 100 * 75 / 50) << "box pixels more than 24 levels from the average of their block";
}

TEST(JPEGImage, EightBitScreenGivesItsColoursToTheScreenAndDrawsInThem)
{
    // A screen of its own, so that the colours found on it can't have come from a picture drawn by
    // another test.
    ScreenColours screen(EightBit);
    TJPEGImage image(screen);
    image.ReadData(CountedBytes(GradientJpeg(300, 200)));
    QImage const drawn = DrawInto(image);

    EXPECT_EQ(screen.PictureColours(), TJPEGImage::PaletteColours(*image.Raster()));
    EXPECT_TRUE(DrawnInPalette(drawn, *image.Raster()));
}

TEST(JPEGImageFormat, RegistersUnderBothExtensionsAndUnregistersCleanly)
{
    TPictureFormats formats;
    TJPEGImage::RegisterFormat(formats, ScreenOf(TrueColour));
    // An assertion that ends the test, because the next lines index both entries.
    ASSERT_EQ(formats.Formats().size(), 2u);
    EXPECT_EQ(formats.Formats()[0].extension, "jpeg");
    EXPECT_EQ(formats.Formats()[1].extension, "jpg");
    for (auto const& format : formats.Formats()) {
        EXPECT_EQ(format.description, "JPEG Image File");
        EXPECT_EQ(format.className, "TJPEGImage");
        // The maker has to yield the JPEG class itself, not merely some graphic.
        EXPECT_NE(dynamic_cast<TJPEGImage*>(format.create().get()), nullptr);
    }
    TJPEGImage::UnregisterFormat(formats);
    EXPECT_TRUE(formats.Formats().empty());
}

// A class name to put in the picture's data, whether the JPEG format is registered at the time,
// and whether a graphic should come out.
struct ClassNameCase {
    char const* name;
    char const* className;
    bool registered;
    bool expectGraphic;
};

class PictureClassLookup : public testing::TestWithParam<ClassNameCase> { };

TEST_P(PictureClassLookup, FindsOnlyTheExactRegisteredName)
{
    TPictureFormats formats;
    if (GetParam().registered)
        TJPEGImage::RegisterFormat(formats, ScreenOf(TrueColour));
    TPicture picture;
    // A name no format answers to is not an error: reading goes through and the picture is simply
    // left without a graphic.
    EXPECT_NO_THROW(picture.ReadData(FramedPicture(GradientJpeg(16, 16), GetParam().className), formats.Maker()));
    EXPECT_EQ(picture.Graphic() != nullptr, GetParam().expectGraphic);
}

// The JPEG class name with and without its format registered, then the
// names no format is registered under, with the JPEG format registered.
std::vector<ClassNameCase> ClassNameCases()
{
    std::vector<ClassNameCase> cases { { "Registered", "TJPEGImage", true, true }, { "NotRegistered", "TJPEGImage", false, false } };
    // These rows register the JPEG format, so a missing graphic is due to the name and not to an
    // empty list.
    for (auto const& unregistered : UnregisteredPictureClass::Rows())
        cases.push_back({ unregistered.name, unregistered.className, true, false });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, PictureClassLookup, testing::ValuesIn(ClassNameCases()), RowName());

TEST(Picture, DataThatEndsInsideItsClassNameIsRefused)
{
    TPictureFormats formats;
    TPicture picture;
    // The first byte gives the length of the name, 10 as for "TJPEGImage", but only three letters
    // follow.
    std::vector<std::uint8_t> const shortName { 10, 'T', 'J', 'P' };
    EXPECT_THROW(picture.ReadData(TByteRun::Copy(shortName), formats.Maker()), EReadError);
    // An empty run lacks even the length byte and must fail the same way.
    EXPECT_THROW(picture.ReadData(TByteRun(), formats.Maker()), EReadError);
}

}
