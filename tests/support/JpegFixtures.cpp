#include "tests/support/JpegFixtures.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace seven::test {

namespace {

// What the compression step touches, kept in memory outside the step so that
// it survives a jump back from libjpeg's error handler.
struct Compression {
    jpeg_error_mgr errorManager;
    std::jmp_buf jump;
    jpeg_compress_struct info;
    unsigned char* output;
    unsigned long outputSize;
};

void JumpBack(j_common_ptr info)
{
    // The error manager is the first field of the standard-layout Compression.
    auto* const compression = reinterpret_cast<Compression*>(info->err);
    std::longjmp(compression->jump, 1);
}

void ChooseParameters(jpeg_compress_struct& info, JpegFixtures::Options const& options)
{
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.grey)
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    else if (options.inks != JpegFixtures::Inks::None)
        jpeg_set_colorspace(&info, options.inks == JpegFixtures::Inks::Ycck ? JCS_YCCK : JCS_CMYK);
    else if (options.horizontalChromaOnly)
        info.comp_info[0].v_samp_factor = 1;
    if (options.progressive)
        jpeg_simple_progression(&info);
}

// The picture's samples as the compressor takes them: R, G, B, or for inks
// C, M, Y and no K.
std::vector<JSAMPLE> InputSamples(JpegFixtures::Picture const& picture, JpegFixtures::Options const& options)
{
    if (options.inks == JpegFixtures::Inks::None)
        return picture.rgb;
    std::vector<JSAMPLE> inks;
    inks.reserve(picture.rgb.size() / 3 * 4);
    for (std::size_t at = 0; at < picture.rgb.size(); at += 3)
        inks.insert(inks.end(), { JSAMPLE(255 - picture.rgb[at]), JSAMPLE(255 - picture.rgb[at + 1]), JSAMPLE(255 - picture.rgb[at + 2]), 0 });
    return inks;
}

void WriteRows(jpeg_compress_struct& info, std::vector<JSAMPLE> const& samples)
{
    auto const stride = static_cast<std::size_t>(info.image_width) * static_cast<std::size_t>(info.input_components);
    while (info.next_scanline < info.image_height) {
        // libjpeg reads the row but does not take a pointer to const.
        auto* row = const_cast<JSAMPLE*>(samples.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
}

// Returns false if libjpeg failed; compression.output is then to be freed all the same.
bool Compress(Compression& compression, JpegFixtures::Picture const& picture, JpegFixtures::Options const& options,
    std::vector<JSAMPLE> const& samples)
{
    if (setjmp(compression.jump) != 0)
        return false;
    auto& info = compression.info;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &compression.output, &compression.outputSize);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    bool const inks = options.inks != JpegFixtures::Inks::None;
    info.input_components = inks ? 4 : 3;
    info.in_color_space = inks ? JCS_CMYK : JCS_RGB;
    ChooseParameters(info, options);
    jpeg_start_compress(&info, TRUE);
    WriteRows(info, samples);
    jpeg_finish_compress(&info);
    return true;
}

}

JpegFixtures::Picture JpegFixtures::FlatColour(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    Picture picture { width, height, {} };
    picture.rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int pixel = 0; pixel < width * height; ++pixel)
        picture.rgb.insert(picture.rgb.end(), { red, green, blue });
    return picture;
}

JpegFixtures::Picture JpegFixtures::Gradient(int width, int height)
{
    Picture picture { width, height, {} };
    picture.rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.rgb.push_back(static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)));
            picture.rgb.push_back(static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1)));
            picture.rgb.push_back(static_cast<std::uint8_t>((x + y) * 255 / std::max(width + height - 2, 1)));
        }
    }
    return picture;
}

std::vector<std::uint8_t> JpegFixtures::Encode(Picture const& picture, Options const& options)
{
    Compression compression {};
    compression.info.err = jpeg_std_error(&compression.errorManager);
    compression.errorManager.error_exit = &JumpBack;
    // Made before the jump point, so that no vector is alive across it unmade.
    auto const samples = InputSamples(picture, options);
    bool const compressed = Compress(compression, picture, options, samples);
    std::vector<std::uint8_t> bytes;
    if (compressed)
        bytes.assign(compression.output, compression.output + compression.outputSize);
    jpeg_destroy_compress(&compression.info);
    std::free(compression.output);
    if (!compressed)
        throw std::runtime_error("The test picture could not be compressed");
    return bytes;
}

}
