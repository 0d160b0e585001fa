// The compression side of libjpeg's one error path, which the asset tools and
// the test fixtures write their streams with.

#include "platform/jpeg/JpegDecoder.h"
#include "platform/jpeg/JpegError.h"
#include "tests/support/RowName.h"
#include "tools/assets/jpeg/JpegCompression.h"

#include <gtest/gtest.h>

#include <jerror.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace seven;
using seven::test::RowName;

namespace {

// Width and height of the noise picture, and also the row stride that WriteRows uses whatever
// width StartGrey was given.
constexpr int Side = 512;

// Grey noise, which compresses badly: at quality 100 its stream is several
// times the destination's first buffer of 64 KiB.
std::vector<std::uint8_t> Noise()
{
    std::vector<std::uint8_t> pixels(std::size_t { Side } * Side);
    std::uint32_t state = 7;
    for (auto& pixel : pixels) {
        // The unsigned arithmetic wraps at 32 bits by rule, and the fixed seed gives the same
        // noise on every run. The top byte is taken because the low bits of such a generator
        // repeat after short periods.
        state = state * 1664525u + 1013904223u;
        pixel = static_cast<std::uint8_t>(state >> 24);
    }
    return pixels;
}

// Made before any step runs: a step given to Run must not allocate.
std::vector<std::uint8_t> const NoisePixels = Noise();

// The order matters: jpeg_set_defaults reads in_color_space and sets a quality of its own, so the
// colour space comes before it and the quality after. A side of 0 passes through the setters and
// fails in jpeg_start_compress.
void StartGrey(jpeg_compress_struct& info, int side)
{
    info.image_width = static_cast<JDIMENSION>(side);
    info.image_height = static_cast<JDIMENSION>(side);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
}

// libjpeg advances next_scanline, which ends the loop. The pixels must hold image_height rows of
// Side bytes. The cast only satisfies libjpeg's non-const signature, as the rows are just read.
void WriteRows(jpeg_compress_struct& info, std::vector<std::uint8_t> const& pixels)
{
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(pixels.data() + std::size_t { info.next_scanline } * Side);
        jpeg_write_scanlines(&info, &row, 1);
    }
}

TEST(JpegCompression, WritesAStreamLargerThanItsFirstBufferWhole)
{
    JpegCompression jpeg;
    jpeg.Run([](jpeg_compress_struct& info) {
        StartGrey(info, Side);
        WriteRows(info, NoisePixels);
        jpeg_finish_compress(&info);
    });

    auto const& bytes = jpeg.Bytes();
    // The bound, 262144 bytes, is also the raw size of the 512 x 512 picture, so the stream has to
    // outgrow its own pixels.
    EXPECT_GT(bytes.size(), 4u * 64 * 1024);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes.back(), 0xD9) << "the stream ends with its end marker";
    JpegRaster raster;
    JpegDecoder::Decode(bytes, raster);
    ASSERT_EQ(raster.Width(), Side);
    ASSERT_EQ(raster.Height(), Side);
    // The raster has three bytes a pixel, so the first channel at 3 * x stands for the grey value
    // at x.
    int largest = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x)
            largest = std::max(largest, std::abs(raster.Row(y)[3 * x] - NoisePixels[std::size_t { Side } * y + x]));
    }
    EXPECT_LE(largest, 4) << "quality 100 keeps every pixel close";
}

struct FailureCase {
    char const* name;
    void (*step)(jpeg_compress_struct&);
    int code;
};

using seven::test::PrintTo;

class CompressionFailure : public testing::TestWithParam<FailureCase> { };

TEST_P(CompressionFailure, IsThrownAsJpegErrorWithLibjpegsCode)
{
    JpegCompression jpeg;
    try {
        jpeg.Run(GetParam().step);
        // Reached only if Run returned normally. FAIL returns from the test body, so the handler
        // below does not see it.
        FAIL() << "no JpegError";
    } catch (JpegError const& error) {
        EXPECT_EQ(error.Code(), GetParam().code);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, CompressionFailure,
    testing::Values(
        FailureCase { "NoPixels", [](jpeg_compress_struct& info) { StartGrey(info, 0); }, JERR_EMPTY_IMAGE },
        // After the destination has grown: what it holds is the object's to free.
        FailureCase { "MarkerAmongTheRows",
            [](jpeg_compress_struct& info) {
                StartGrey(info, Side);
                WriteRows(info, NoisePixels);
                // libjpeg accepts a marker only before the first scanline. With next_scanline
                // already at 512 it reports a bad state.
                jpeg_write_marker(&info, JPEG_COM, nullptr, 0);
            },
            JERR_BAD_STATE }),
    RowName());

}
