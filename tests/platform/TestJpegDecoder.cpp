/*
 * Checks the JPEG decoder from header to finished raster, for both the blue, green, red output and
 * the palette output. Streams are encoded from synthetic pictures, and some are then cut, extended
 * or given extra scans by finding their markers, so that each kind of damage lands in a chosen
 * place. Decoded pixels are compared with the source, with another decode or with a plain libjpeg
 * decode, using mean differences where loss is expected and exact equality where it is not. The
 * failure tests check the error code and also the state in which the caller's raster is left.
 */
#include "platform/jpeg/JpegDecoder.h"
#include "platform/jpeg/JpegDecompression.h"
#include "platform/jpeg/JpegError.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/JpegKind.h"
#include "tests/support/JpegStreamEdits.h"
#include "tests/support/LargeMapRefusal.h"
#include "tests/support/RasterBytes.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <jerror.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <set>
#include <span>
#include <string>
#include <vector>

using namespace seven;
using seven::test::JpegFixtures;
using seven::test::JpegKind;
using seven::test::JpegStreamEdits;
using seven::test::LargeMapRefusal;
using seven::test::RasterBytes;
using seven::test::RowName;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Format = JpegRaster::PixelFormat;

constexpr std::uint8_t MarkerPrefix = 0xFF;

// Starts from a fresh raster on each call, so no earlier size or pixels can leak into a
// comparison. Tests about what a failed decode leaves behind call JpegDecoder::Decode on a raster
// of their own instead.
JpegRaster Decode(Bytes const& bytes, Format format = Format::Bgr24)
{
    JpegRaster raster;
    JpegDecoder::Decode(bytes, raster, format);
    return raster;
}

// Several tests spell out the default 64 x 48 in their expectations, such as 48 completed rows and
// 64 * 3 bytes per line, so a new default has to be carried over to them.
Bytes GradientJpeg(JpegFixtures::Options const& options = {}, int width = 64, int height = 48)
{
    return JpegFixtures::Encode(JpegFixtures::Gradient(width, height), options);
}

std::vector<std::size_t> ScanHeaderOffsets(Bytes const& bytes)
{
    return JpegStreamEdits::MarkerOffsets(bytes, JpegStreamEdits::StartOfScan);
}

// The first byte of entropy-coded data after the scan header at offset.
std::size_t ScanDataStart(Bytes const& bytes, std::size_t offset)
{
    // The length is big-endian and counts its own two bytes but not the two marker bytes. With
    // length bytes 0x00 0x0C it is 12, and the data starts at offset + 14.
    std::size_t const length = bytes[offset + 2] * 256u + bytes[offset + 3];
    return offset + 2 + length;
}

// Where the entropy-coded data starting at start ends: at the next marker, as
// a 0xFF in the data is followed by a zero byte or a restart number.
std::size_t ScanDataEnd(Bytes const& bytes, std::size_t start)
{
    // Looks at pairs of bytes, so it stops one short of the end. A stream with no further marker
    // yields its full size, which callers can still use as an end position.
    for (std::size_t index = start; index + 1 < bytes.size(); ++index) {
        auto const next = bytes[index + 1];
        bool const stuffedOrRestart = next == 0x00 || (next >= 0xD0 && next <= 0xD7);
        if (bytes[index] == MarkerPrefix && !stuffedOrRestart)
            return index;
    }
    return bytes.size();
}

// Cuts the stream in the middle of its first scan's data; a cut inside a
// marker segment would instead be a fatal error.
Bytes CutInFirstScan(Bytes const& bytes)
{
    // The stream must have at least one scan, as front() is taken unchecked. In a progressive
    // stream this cut also drops every later scan.
    auto const start = ScanDataStart(bytes, ScanHeaderOffsets(bytes).front());
    auto const end = ScanDataEnd(bytes, start);
    // Keeps everything up to the midpoint: data from 600 to 1000 leaves a stream of 800 bytes,
    // without an end marker.
    return { bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(start + (end - start) / 2) };
}

// The set is ordered, so its last element is the largest index used.
std::set<std::uint8_t> DistinctIndices(JpegRaster const& raster)
{
    return { raster.Pixels().begin(), raster.Pixels().end() };
}

// The same two-pass quantisation as the decoder's Indexed8 output, without dithering.
JpegRaster DecodeIndexedWithoutDither(Bytes const& bytes)
{
    // One decompression object serves both Run calls: the first leaves it started, with the output
    // size and colour map known, and the second reads the rows from that same state.
    JpegDecompression jpeg;
    jpeg.Run([&bytes](jpeg_decompress_struct& info) {
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        // The settings have to stand between these two libjpeg calls: jpeg_read_header fills in
        // defaults that would overwrite earlier values, and jpeg_start_decompress acts on what it
        // finds.
        info.dct_method = JDCT_FLOAT;
        info.out_color_space = JCS_RGB;
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = 236;
        info.two_pass_quantize = TRUE;
        info.dither_mode = JDITHER_NONE;
        jpeg_start_decompress(&info);
    });
    auto const& info = jpeg.Info();
    JpegRaster raster;
    // The output size and the number of colours hold good only once decompression has started, so
    // the raster and its palette are set up here and not before the first Run.
    raster.Reset(static_cast<int>(info.output_width), static_cast<int>(info.output_height), Format::Indexed8);
    std::vector<JpegRaster::PaletteEntry> palette;
    // The colour map has one array per component in the order of JCS_RGB, so arrays 2, 1, 0 give
    // blue, green, red for the palette entry.
    for (int index = 0; index < info.actual_number_of_colors; ++index)
        palette.push_back({ info.colormap[2][index], info.colormap[1][index], info.colormap[0][index] });
    raster.SetPalette(palette);
    jpeg.Run([&raster](jpeg_decompress_struct& started) {
        while (started.output_scanline < started.output_height) {
            JSAMPROW row = raster.Row(static_cast<int>(started.output_scanline)).data();
            jpeg_read_scanlines(&started, &row, 1);
        }
    });
    return raster;
}

// Mean absolute difference per byte. The left span must not be empty, and the right one must be at
// least as long, since only the left length bounds the loop.
double MeanDifference(std::span<std::uint8_t const> left, std::span<std::uint8_t const> right)
{
    double total = 0;
    for (std::size_t index = 0; index < left.size(); ++index)
        total += std::abs(left[index] - right[index]);
    return total / static_cast<double>(left.size());
}

// How far the average colour of each 4x4 block strays from the true one: the
// error Floyd-Steinberg dithering spreads to neighbours so that it cancels out.
double MeanBlockAverageDifference(Bytes const& bgr, Bytes const& truth, int width, int height)
{
    constexpr int Block = 4;
    double total = 0;
    int samples = 0;
    // Only whole blocks count: rows or columns left over at the bottom or right edge are skipped.
    // A picture smaller than 4 x 4 would leave no samples to divide by.
    for (int top = 0; top + Block <= height; top += Block) {
        for (int left = 0; left + Block <= width; left += Block) {
            for (int channel = 0; channel < 3; ++channel) {
                int difference = 0;
                for (int y = top; y < top + Block; ++y) {
                    for (int x = left; x < left + Block; ++x) {
                        auto const at = (static_cast<std::size_t>(y) * width + x) * 3 + channel;
                        // The differences keep their sign, so opposite errors cancel within a
                        // block. Eight pixels at +4 and eight at -4 add up to 0, while sixteen at
                        // +2 add up to 32.
                        difference += bgr[at] - truth[at];
                    }
                }
                // The absolute value is taken only after the block is summed; taken per pixel, it
                // would count dithering noise as error. A sum of 32 over 16 pixels gives 2.
                total += std::abs(difference) / double(Block * Block);
                ++samples;
            }
        }
    }
    return total / samples;
}

using seven::test::PrintTo;

class ReadsHeader : public testing::TestWithParam<JpegKind> { };

TEST_P(ReadsHeader, GivesSizeColourAndProgression)
{
    auto const& kind = GetParam();

    auto const header = JpegDecoder::ReadHeader(kind.Encoded());

    // The expected values come from the description of the fixture, not from a second reading of
    // its stream.
    EXPECT_EQ(header.width, kind.width);
    EXPECT_EQ(header.height, kind.height);
    EXPECT_EQ(header.grey, kind.options.grey);
    EXPECT_EQ(header.progressive, kind.options.progressive);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReadsHeader, testing::ValuesIn(JpegKind::Rows()), RowName());

struct FlatColourCase {
    char const* name;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

class DecodesFlatColour : public testing::TestWithParam<FlatColourCase> { };

TEST_P(DecodesFlatColour, InBlueGreenRedOrder)
{
    auto const& [name, red, green, blue] = GetParam();
    // Even a flat colour shifts a little when it is converted to luma and chroma, quantised and
    // converted back, so exact equality cannot be asked for.
    constexpr int Tolerance = 6;

    auto const raster = Decode(JpegFixtures::Encode(JpegFixtures::FlatColour(24, 16, red, green, blue), {}));

    ASSERT_EQ(raster.Format(), Format::Bgr24);
    // Asserted before the loop, which reads three bytes at a time and relies on a whole number of
    // pixels.
    ASSERT_EQ(raster.Pixels().size(), 24u * 16u * 3u);
    for (std::size_t at = 0; at < raster.Pixels().size(); at += 3) {
        ASSERT_NEAR(raster.Pixels()[at], blue, Tolerance) << "blue of byte " << at;
        ASSERT_NEAR(raster.Pixels()[at + 1], green, Tolerance) << "green of byte " << at;
        ASSERT_NEAR(raster.Pixels()[at + 2], red, Tolerance) << "red of byte " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, DecodesFlatColour,
    testing::Values(
        FlatColourCase { "Red", 255, 0, 0 },
        FlatColourCase { "Green", 0, 255, 0 },
        FlatColourCase { "Blue", 0, 0, 255 },
        FlatColourCase { "Mixed", 30, 140, 220 }),
    RowName());

// The byte counts are written out rather than computed, so that they show padding. A width of 33
// gives 99 bytes per line, where rows aligned to four bytes would take 100, and 17 such rows make
// 1683.
struct SizeCase {
    int width;
    int height;
    std::size_t bytesPerLine;
    std::size_t totalBytes;
};

class DecodesAtFullSize : public testing::TestWithParam<SizeCase> { };

TEST_P(DecodesAtFullSize, WithUnpaddedRows)
{
    auto const& [width, height, bytesPerLine, totalBytes] = GetParam();

    auto const raster = Decode(JpegFixtures::Encode(JpegFixtures::FlatColour(width, height, 90, 60, 30), {}));

    EXPECT_EQ(raster.Width(), width);
    EXPECT_EQ(raster.Height(), height);
    EXPECT_EQ(raster.BytesPerLine(), bytesPerLine);
    EXPECT_EQ(raster.Pixels().size(), totalBytes);
    EXPECT_EQ(raster.CompletedRows(), height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecodesAtFullSize,
    testing::Values(
        SizeCase { 1, 1, 3, 3 },
        SizeCase { 33, 17, 99, 1683 },
        SizeCase { 2592, 1944, 7776, 15116544 }),
    [](auto const& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

TEST(JpegDecoder, DecodesAGradientCloseToItsSource)
{
    auto const source = JpegFixtures::Gradient(64, 48);
    Bytes sourceBgr;
    // The source is red, green, blue, so each triple is reversed to match the raster before the
    // bytes are compared.
    for (std::size_t at = 0; at < source.rgb.size(); at += 3)
        sourceBgr.insert(sourceBgr.end(), { source.rgb[at + 2], source.rgb[at + 1], source.rgb[at] });

    auto const raster = Decode(JpegFixtures::Encode(source, { .quality = 95 }));

    EXPECT_LT(MeanDifference(raster.Pixels(), sourceBgr), 3.0);
}

TEST(JpegDecoder, DecodesGreyAsThreeEqualChannels)
{
    // A grey stream has a single component, yet the default format still has to give three bytes a
    // pixel, hence 64 * 3 per line below.
    auto const raster = Decode(GradientJpeg({ .grey = true }));

    ASSERT_EQ(raster.Format(), Format::Bgr24);
    ASSERT_EQ(raster.BytesPerLine(), 64u * 3u);
    std::set<std::uint8_t> levels;
    for (std::size_t at = 0; at < raster.Pixels().size(); at += 3) {
        ASSERT_EQ(raster.Pixels()[at], raster.Pixels()[at + 1]) << "pixel byte " << at;
        ASSERT_EQ(raster.Pixels()[at], raster.Pixels()[at + 2]) << "pixel byte " << at;
        levels.insert(raster.Pixels()[at]);
    }
    // The gradient's shades must survive, not a single flat grey.
    EXPECT_GT(levels.size(), 100u);
}

struct FailureCase {
    char const* name;
    Bytes bytes;
    int code;
};

// The same damaged streams go through ReadHeader and Decode, so both entry points must report the
// same code for each.
class RejectsUnreadableHeader : public testing::TestWithParam<FailureCase> { };

TEST_P(RejectsUnreadableHeader, WhenOnlyTheHeaderIsRead)
{
    try {
        JpegDecoder::ReadHeader(GetParam().bytes);
        FAIL() << "no JpegError";
    } catch (JpegError const& error) {
        EXPECT_EQ(error.Code(), GetParam().code);
        EXPECT_EQ(std::string(error.what()), "JPEG error #" + std::to_string(GetParam().code));
    }
}

TEST_P(RejectsUnreadableHeader, WhenDecodingAndLeavesTheRasterAsItWas)
{
    JpegRaster raster;
    // Gives the raster a state that can be recognised afterwards: an odd small size, one marked
    // byte in the second pixel of row 1, and all three rows complete. A decoder that resized the
    // raster before it had read the header would lose it.
    raster.Reset(2, 3, Format::Bgr24);
    raster.Row(1)[4] = 77;
    raster.SetCompletedRows(3);

    try {
        JpegDecoder::Decode(GetParam().bytes, raster);
        FAIL() << "no JpegError";
    } catch (JpegError const& error) {
        EXPECT_EQ(error.Code(), GetParam().code);
    }

    EXPECT_EQ(raster.Width(), 2);
    EXPECT_EQ(raster.Height(), 3);
    EXPECT_EQ(raster.CompletedRows(), 3);
    EXPECT_EQ(raster.Row(1)[4], 77);
}

// The cases stop at successive points: no data at all, first bytes that are not a start marker,
// and a start marker that no frame follows.
INSTANTIATE_TEST_SUITE_P(Damaged, RejectsUnreadableHeader,
    testing::Values(
        FailureCase { "Empty", {}, JERR_INPUT_EMPTY },
        FailureCase { "NotAJpeg", { 'h', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd' }, JERR_NO_SOI },
        FailureCase { "StartMarkerAlone", { 0xFF, 0xD8 }, JERR_NO_IMAGE }),
    RowName());

TEST(JpegError, NamesTheLibjpegCode)
{
    JpegError const error(42);

    EXPECT_EQ(error.Code(), 42);
    EXPECT_STREQ(error.what(), "JPEG error #42");
}

TEST(JpegDecoder, FailureAfterTheHeaderLeavesTheRasterSizedAndZero)
{
    // The decoder reads every scan of a progressive stream before giving the
    // first row, so damage to the last scan fails after the raster is sized.
    auto const bytes = JpegStreamEdits::WithLastScanPastTheBlock(GradientJpeg({ .progressive = true }));
    JpegRaster raster;

    try {
        JpegDecoder::Decode(bytes, raster);
        FAIL() << "no JpegError";
    } catch (JpegError const& error) {
        EXPECT_EQ(error.Code(), JERR_BAD_PROGRESSION);
    }

    // Unlike a header failure, this one comes after the raster has taken the new size. The zero
    // row count tells a caller that no row was delivered, and the zeroed pixels show that nothing
    // stale remains.
    EXPECT_EQ(raster.Width(), 64);
    EXPECT_EQ(raster.Height(), 48);
    EXPECT_EQ(raster.CompletedRows(), 0);
    EXPECT_TRUE(std::ranges::all_of(raster.Pixels(), [](auto byte) { return byte == 0; }));
}

// On a machine short of memory the raster's pixels cannot be had: the decode
// fails before any row, and the raster keeps its old size with its old
// pixels, so no row is ever read past the pixels there are.
TEST(JpegDecoder, RasterWhosePixelsCannotBeHadIsLeftAsItWas)
{
    // Encoded before the refusal begins, so the fixture's own allocations are not affected. The
    // pixels take 921600 bytes as Bgr24 and 307200 as Indexed8, and the smaller of these is the
    // limit used below.
    auto const bytes = GradientJpeg({}, 640, 480);
    for (Format format : { Format::Bgr24, Format::Indexed8 }) {
        JpegRaster raster;
        raster.Reset(2, 3, Format::Bgr24);
        raster.Row(1)[4] = 77;
        raster.SetCompletedRows(3);
        // The count carries over from one pass of the loop to the next, so it is compared with its
        // value just before the decode. Exactly one more refusal ties the exception to the pixels.
        int const refusedBefore = LargeMapRefusal::RefusedCount();
        {
            // Either format's pixels, 640 x 480 of one or three bytes.
            LargeMapRefusal const shortOfMemory(640 * 480);
            // The refusal object lives only in this inner block, so the checks after it run once
            // it has been destroyed.
            EXPECT_THROW(JpegDecoder::Decode(bytes, raster, format), std::bad_alloc);
        }
        EXPECT_EQ(LargeMapRefusal::RefusedCount(), refusedBefore + 1) << "the pixels were not what failed";
        ASSERT_EQ(raster.Width(), 2);
        ASSERT_EQ(raster.Height(), 3);
        ASSERT_EQ(raster.Pixels().size(), 18u);
        // In the Indexed8 pass this also shows that the requested format was not stored ahead of
        // the failed allocation.
        EXPECT_EQ(raster.Format(), Format::Bgr24);
        EXPECT_EQ(raster.CompletedRows(), 3);
        EXPECT_EQ(raster.Row(1)[4], 77);
    }
}

struct TruncationCase {
    char const* name;
    JpegFixtures::Options options;
};

class DecodesTruncatedStream : public testing::TestWithParam<TruncationCase> { };

TEST_P(DecodesTruncatedStream, ToEveryRow)
{
    // The missing data is not an error: libjpeg warns and fills in the rest, so a full count of
    // rows says nothing about how many hold real picture data.
    auto const bytes = CutInFirstScan(GradientJpeg(GetParam().options));
    JpegRaster raster;

    ASSERT_NO_THROW(JpegDecoder::Decode(bytes, raster));

    EXPECT_EQ(raster.Height(), 48);
    EXPECT_EQ(raster.CompletedRows(), 48);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecodesTruncatedStream,
    testing::Values(
        TruncationCase { "Colour", {} },
        TruncationCase { "Grey", { .grey = true } },
        TruncationCase { "Progressive", { .progressive = true } }),
    RowName());

TEST(JpegDecoder, TruncatedStreamKeepsTheRowsItHolds)
{
    auto const whole = GradientJpeg();

    auto const full = Decode(whole);
    auto const cut = Decode(CutInFirstScan(whole));

    // Eight rows lie within the first row of coding units, which the first half of the scan data
    // is expected to cover, so the cut should not reach them.
    constexpr int TopRows = 8;
    for (int y = 0; y < TopRows; ++y)
        EXPECT_TRUE(std::ranges::equal(cut.Row(y), full.Row(y))) << "row " << y;
    // Guards the check above: if the cut had removed nothing that shows, the equal top rows would
    // prove little.
    EXPECT_FALSE(std::ranges::equal(cut.Pixels(), full.Pixels()));
}

struct TrailerCase {
    char const* name;
    JpegFixtures::Options options;
    // Whether the trailer replaces the end marker rather than following it.
    bool beforeEndMarker;
    Bytes trailer;
};

class IgnoresTrailingData : public testing::TestWithParam<TrailerCase> { };

TEST_P(IgnoresTrailingData, DecodingOnlyTheFirstPicture)
{
    auto const& [name, options, beforeEndMarker, trailer] = GetParam();
    auto const picture = GradientJpeg(options);
    auto withTrailer = picture;
    // The end marker is the last two bytes of the encoded picture. Removing it makes the decoder
    // run straight from the scan data into the trailer.
    if (beforeEndMarker)
        withTrailer.resize(withTrailer.size() - 2);
    withTrailer.insert(withTrailer.end(), trailer.begin(), trailer.end());

    auto const expected = Decode(picture);
    auto const decoded = Decode(withTrailer);

    EXPECT_EQ(decoded.Width(), expected.Width());
    EXPECT_EQ(decoded.Height(), expected.Height());
    EXPECT_EQ(decoded.CompletedRows(), expected.Height());
    EXPECT_TRUE(std::ranges::equal(decoded.Pixels(), expected.Pixels()));
}

// Differs from the gradient in both size and colour, so a decoder that went on to the second
// picture would give itself away in the dimensions or the pixels.
Bytes SecondJpeg()
{
    return JpegFixtures::Encode(JpegFixtures::FlatColour(8, 8, 200, 10, 10), {});
}

// The markers of a second picture without its start marker, so that libjpeg
// would meet a second frame header before the end of the first picture.
Bytes SecondFrame()
{
    auto const second = SecondJpeg();
    // Skips the two bytes of the start marker but keeps the end marker, so a stream extended with
    // this still ends properly.
    return { second.begin() + 2, second.end() };
}

INSTANTIATE_TEST_SUITE_P(Trailers, IgnoresTrailingData,
    testing::Values(
        TrailerCase { "SecondJpeg", {}, false, SecondJpeg() },
        TrailerCase { "SecondJpegAfterProgressive", { .progressive = true }, false, SecondJpeg() },
        TrailerCase { "Junk", {}, false, Bytes(100, 0x5A) },
        TrailerCase { "SecondFrameBeforeEndMarker", {}, true, SecondFrame() }),
    RowName());

struct IndexedCase {
    char const* name;
    Bytes jpeg;
};

class DecodesForEightBitScreen : public testing::TestWithParam<IndexedCase> { };

TEST_P(DecodesForEightBitScreen, WithIndicesIntoAPaletteOfAtMost236Colours)
{
    auto const raster = Decode(GetParam().jpeg, Format::Indexed8);

    ASSERT_EQ(raster.Format(), Format::Indexed8);
    EXPECT_EQ(raster.BytesPerLine(), static_cast<std::size_t>(raster.Width()));
    EXPECT_EQ(raster.Pixels().size(), raster.BytesPerLine() * raster.Height());
    EXPECT_EQ(raster.CompletedRows(), raster.Height());
    EXPECT_GE(raster.Palette().size(), 1u);
    EXPECT_LE(raster.Palette().size(), 236u);
    // Indices count from 0, so the largest one used must be strictly below the palette size. A
    // palette of 236 colours allows 0 to 235.
    EXPECT_LT(*DistinctIndices(raster).rbegin(), raster.Palette().size());
}

TEST_P(DecodesForEightBitScreen, WithPaletteColoursInBlueGreenRedOrder)
{
    auto const indexed = Decode(GetParam().jpeg, Format::Indexed8);
    auto const colour = Decode(GetParam().jpeg);

    // Swapped red and blue would go far over the limit for the flat colour 20, 120, 240:
    // differences of 220, 0 and 220 average about 147. The grey fixture could not show such a
    // swap.
    EXPECT_LT(MeanDifference(RasterBytes::InPaletteColours(indexed), colour.Pixels()), 8.0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecodesForEightBitScreen,
    testing::Values(
        IndexedCase { "Gradient", GradientJpeg() },
        IndexedCase { "GreyGradient", GradientJpeg({ .grey = true }) },
        IndexedCase { "ProgressiveGradient", GradientJpeg({ .progressive = true }) },
        IndexedCase { "FlatColour", JpegFixtures::Encode(JpegFixtures::FlatColour(16, 16, 20, 120, 240), {}) }),
    RowName());

TEST(JpegDecoder, DithersTheEightBitOutput)
{
    // Both sides are multiples of 4, so the 4 x 4 block measure covers the whole picture: 32 x 24
    // blocks, three channels each.
    constexpr int Width = 128;
    constexpr int Height = 96;
    auto const jpeg = GradientJpeg({}, Width, Height);

    auto const dithered = Decode(jpeg, Format::Indexed8);
    auto const undithered = DecodeIndexedWithoutDither(jpeg);
    auto const colour = Decode(jpeg);

    // The plain colour decode serves as the truth, not the source gradient, so that JPEG loss
    // common to all three decodes stays out of the measure.
    Bytes const truth(colour.Pixels().begin(), colour.Pixels().end());
    EXPECT_GT(DistinctIndices(dithered).size(), 200u);
    EXPECT_FALSE(std::ranges::equal(dithered.Pixels(), undithered.Pixels()));
    // Dithering can make single pixels worse, so it is judged by block averages, where it has to
    // be at least twice as close as the undithered decode.
    EXPECT_LT(MeanBlockAverageDifference(RasterBytes::InPaletteColours(dithered), truth, Width, Height),
        MeanBlockAverageDifference(RasterBytes::InPaletteColours(undithered), truth, Width, Height) / 2);
}

// A progressive stream whose last scan is repeated: libjpeg takes each repeat
// with a warning and makes another pass over the picture.
Bytes WithLastScanRepeated(Bytes const& progressive, int repeats)
{
    // A scan here is its header plus its data. Huffman tables defined earlier in the stream stay
    // in force, so a copy needs no tables of its own.
    auto const lastScan = ScanHeaderOffsets(progressive).back();
    auto const scanEnd = ScanDataEnd(progressive, ScanDataStart(progressive, lastScan));
    Bytes const scan(progressive.begin() + static_cast<std::ptrdiff_t>(lastScan), progressive.begin() + static_cast<std::ptrdiff_t>(scanEnd));
    // Already holds the original last scan, so 10 repeats make 11 scans in a row. The tail with
    // the end marker is added once, after the copies.
    Bytes repeated(progressive.begin(), progressive.begin() + static_cast<std::ptrdiff_t>(scanEnd));
    for (int repeat = 0; repeat < repeats; ++repeat)
        repeated.insert(repeated.end(), scan.begin(), scan.end());
    repeated.insert(repeated.end(), progressive.begin() + static_cast<std::ptrdiff_t>(scanEnd), progressive.end());
    return repeated;
}

// The repeats are counted on top of the scans that the stream already has.
struct RepeatedScansCase {
    int repeats;
    bool refused;
};

class RepeatedScans : public testing::TestWithParam<RepeatedScansCase> { };

TEST_P(RepeatedScans, AreRefusedPastAFewHundred)
{
    auto const jpeg = WithLastScanRepeated(GradientJpeg({ .progressive = true }), GetParam().repeats);
    JpegRaster raster;
    if (!GetParam().refused) {
        EXPECT_NO_THROW(JpegDecoder::Decode(jpeg, raster));
        return;
    }
    try {
        JpegDecoder::Decode(jpeg, raster);
        FAIL() << "a stream of " << GetParam().repeats << " extra scans was decoded";
    } catch (JpegError const& error) {
        // The refusal carries the same code as a damaged progressive scan, so a caller cannot tell
        // the two apart by code alone.
        EXPECT_EQ(error.Code(), JERR_BAD_PROGRESSION);
    }
}

// The cases bracket the limit without fixing it: 200 extra scans must pass and 400 must fail, and
// a limit anywhere between satisfies both.
INSTANTIATE_TEST_SUITE_P(Streams, RepeatedScans,
    testing::Values(RepeatedScansCase { 10, false }, RepeatedScansCase { 200, false }, RepeatedScansCase { 400, true }),
    [](auto const& info) { return std::to_string(info.param.repeats) + "Repeats"; });

}
