// The decoder's pixels against libjpeg-turbo's djpeg: the float inverse DCT,
// fancy chroma upsampling and block smoothing the program chooses are djpeg's
// "-dct float" with its defaults, so the two must agree byte for byte. Each
// fixture is one on which a setting shows: chroma sampled 2 x 1 like the prize
// picture, and a progressive stream whose coefficients are still coarse,
// where block smoothing acts.

#include "platform/jpeg/JpegDecoder.h"
#include "platform/jpeg/JpegDecompression.h"
#include "tests/support/Djpeg.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/RasterBytes.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace seven;
using seven::test::Djpeg;
using seven::test::JpegFixtures;
using seven::test::RasterBytes;
using seven::test::RowName;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Options = std::vector<std::string>;
using Format = JpegRaster::PixelFormat;

Options const ProgramSettings { "-dct", "float" };

// One decode setting changed from the program's, on a plain libjpeg decode
// that otherwise uses the program's settings.
struct Change {
    char const* name;
    void (*apply)(jpeg_decompress_struct&);
};

Change const IntegerDct { "IntegerDct", [](jpeg_decompress_struct& info) { info.dct_method = JDCT_ISLOW; } };
Change const PlainUpsampling { "PlainUpsampling", [](jpeg_decompress_struct& info) { info.do_fancy_upsampling = FALSE; } };
Change const NoBlockSmoothing { "NoBlockSmoothing", [](jpeg_decompress_struct& info) { info.do_block_smoothing = FALSE; } };
Change const RedGreenBlue { "RedGreenBlue", [](jpeg_decompress_struct& info) { info.out_color_space = JCS_EXT_RGB; } };

struct OracleCase {
    char const* name;
    JpegFixtures::Options options;
    // The changes this fixture shows in its pixels.
    std::vector<Change> changes;
};

using seven::test::PrintTo;

Bytes Fixture(OracleCase const& oracleCase)
{
    return JpegFixtures::Encode(JpegFixtures::Gradient(61, 37), oracleCase.options);
}

Options With(Options options, Options const& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// djpeg writes red, green, blue; the program's raster holds blue, green, red.
Bytes InBlueGreenRedOrder(std::vector<std::uint8_t> rgb)
{
    for (std::size_t at = 0; at + 2 < rgb.size(); at += 3)
        std::swap(rgb[at], rgb[at + 2]);
    return rgb;
}

std::size_t DifferingBytes(Bytes const& left, Bytes const& right)
{
    std::size_t differing = 0;
    for (std::size_t at = 0; at < std::min(left.size(), right.size()); ++at)
        differing += left[at] != right[at];
    return differing;
}

class DecodesLikeDjpeg : public testing::TestWithParam<OracleCase> { };

TEST_P(DecodesLikeDjpeg, ByteForByte)
{
    auto const jpeg = Fixture(GetParam());
    auto const expected = Djpeg::Decode(jpeg, ProgramSettings);

    JpegRaster raster;
    JpegDecoder::Decode(jpeg, raster);

    ASSERT_EQ(raster.Width(), expected.width);
    ASSERT_EQ(raster.Height(), expected.height);
    Bytes const decoded(raster.Pixels().begin(), raster.Pixels().end());
    auto const bgr = InBlueGreenRedOrder(expected.rgb);
    EXPECT_EQ(DifferingBytes(decoded, bgr), 0u) << "of " << bgr.size();
}

TEST_P(DecodesLikeDjpeg, InItsPaletteForAnEightBitScreen)
{
    // djpeg's -colors is the same two-pass quantisation with Floyd-Steinberg
    // dithering, each pixel written out as its palette colour.
    auto const jpeg = Fixture(GetParam());
    auto const expected = Djpeg::Decode(jpeg, With(ProgramSettings, { "-colors", "236" }));

    JpegRaster raster;
    JpegDecoder::Decode(jpeg, raster, Format::Indexed8);

    ASSERT_EQ(raster.Width(), expected.width);
    ASSERT_EQ(raster.Height(), expected.height);
    auto const bgr = InBlueGreenRedOrder(expected.rgb);
    EXPECT_EQ(DifferingBytes(RasterBytes::InPaletteColours(raster), bgr), 0u) << "of " << bgr.size();
}

// The program's settings with one of them changed, decoded by libjpeg alone.
Bytes DecodeWithChange(Bytes const& jpeg, Change const& change)
{
    JpegDecompression decompression;
    decompression.Run([&jpeg, &change](jpeg_decompress_struct& info) {
        jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&info, TRUE);
        info.dct_method = JDCT_FLOAT;
        info.do_fancy_upsampling = TRUE;
        info.do_block_smoothing = TRUE;
        info.out_color_space = JCS_EXT_BGR;
        change.apply(info);
        jpeg_start_decompress(&info);
    });
    auto const& info = decompression.Info();
    Bytes bgr(std::size_t { info.output_width } * info.output_height * 3);
    decompression.Run([&bgr](jpeg_decompress_struct& started) {
        while (started.output_scanline < started.output_height) {
            JSAMPROW row = bgr.data() + std::size_t { started.output_scanline } * started.output_width * 3;
            jpeg_read_scanlines(&started, &row, 1);
        }
    });
    return bgr;
}

// Without this the comparison above could not tell a setting from its change.
TEST_P(DecodesLikeDjpeg, ButNotWithAnySettingChanged)
{
    auto const jpeg = Fixture(GetParam());
    auto const bgr = InBlueGreenRedOrder(Djpeg::Decode(jpeg, ProgramSettings).rgb);
    for (auto const& change : GetParam().changes)
        EXPECT_GT(DifferingBytes(DecodeWithChange(jpeg, change), bgr), 0u) << change.name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecodesLikeDjpeg,
    testing::Values(
        OracleCase { "ChromaSampled2x1", { .horizontalChromaOnly = true }, { IntegerDct, PlainUpsampling, RedGreenBlue } },
        OracleCase { "ChromaSampled2x2", {}, { IntegerDct, PlainUpsampling, RedGreenBlue } },
        OracleCase { "ProgressiveCoarse", { .progressive = true, .withoutRefinementScans = true },
            { IntegerDct, PlainUpsampling, NoBlockSmoothing, RedGreenBlue } }),
    RowName());

}
