/*
 * Builds pictures with computed pixels and compresses them in memory. Encode first converts the
 * picture to the channels the compressor will take, then runs libjpeg's steps in their required
 * order: parameters, start, rows, finish. InputSamples and ChooseParameters both decide on
 * options.inks and must agree, since the row stride follows from the component count set in one
 * and the samples come from the other.
 */
#include "tests/support/JpegFixtures.h"

#include "tools/assets/jpeg/JpegCompression.h"

#include <algorithm>

namespace seven::test {

namespace {

void ChooseParameters(jpeg_compress_struct& info, JpegFixtures::Picture const& picture, JpegFixtures::Options const& options)
{
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    bool const inks = options.inks != JpegFixtures::Inks::None;
    info.input_components = inks ? 4 : 3;
    info.in_color_space = inks ? JCS_CMYK : JCS_RGB;
    // The defaults depend on the input colour space and overwrite the other parameters, so this
    // call comes after the former is set and before any option is applied.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    // One branch at most applies: grey comes before inks, and inks before the chroma option. The
    // last starts from the default luma sampling of 2x2 and lowers the vertical factor to 1, which
    // leaves 2x1.
    if (options.grey)
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    else if (options.inks != JpegFixtures::Inks::None)
        jpeg_set_colorspace(&info, options.inks == JpegFixtures::Inks::Ycck ? JCS_YCCK : JCS_CMYK);
    else if (options.horizontalChromaOnly)
        info.comp_info[0].v_samp_factor = 1;
    // The scan script is built for the colour space and components chosen by now, so this must
    // follow the colour space calls.
    if (options.progressive)
        jpeg_simple_progression(&info);
    // libjpeg's simple colour progression sends the first bits of every
    // coefficient in its first six scans and refines them in the last four.
    constexpr int CoarseColourScans = 6;
    // Only the count is lowered, so the script's later scans are left out while the stream is
    // still finished normally.
    if (options.progressive && options.withoutRefinementScans)
        info.num_scans = CoarseColourScans;
}

// The picture's samples as the compressor takes them: R, G, B, or for inks
// C, M, Y and no K.
std::vector<JSAMPLE> InputSamples(JpegFixtures::Picture const& picture, JpegFixtures::Options const& options)
{
    if (options.inks == JpegFixtures::Inks::None)
        return picture.rgb;
    std::vector<JSAMPLE> inks;
    inks.reserve(picture.rgb.size() / 3 * 4);
    // Each ink is the complement of its colour: pure red 255, 0, 0 becomes 0, 255, 255 with 0 for
    // K. Three bytes become four for each pixel.
    for (std::size_t at = 0; at < picture.rgb.size(); at += 3)
        inks.insert(inks.end(), { JSAMPLE(255 - picture.rgb[at]), JSAMPLE(255 - picture.rgb[at + 1]), JSAMPLE(255 - picture.rgb[at + 2]), 0 });
    return inks;
}

void WriteRows(jpeg_compress_struct& info, std::vector<JSAMPLE> const& samples)
{
    auto const stride = static_cast<std::size_t>(info.image_width) * static_cast<std::size_t>(info.input_components);
    // jpeg_write_scanlines advances next_scanline itself, which both ends the loop and selects the
    // next row.
    while (info.next_scanline < info.image_height) {
        // libjpeg reads the row but does not take a pointer to const.
        auto* row = const_cast<JSAMPLE*>(samples.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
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
            // Dividing by the last index makes the ramp reach 255 exactly: a width of 5 gives 0,
            // 63, 127, 191, 255. The lower bound of 1 avoids dividing by zero when a side is one
            // pixel. Blue divides by the largest x + y, which is width + height - 2.
            picture.rgb.push_back(static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)));
            picture.rgb.push_back(static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1)));
            picture.rgb.push_back(static_cast<std::uint8_t>((x + y) * 255 / std::max(width + height - 2, 1)));
        }
    }
    return picture;
}

std::vector<std::uint8_t> JpegFixtures::Encode(Picture const& picture, Options const& options)
{
    auto const samples = InputSamples(picture, options);
    JpegCompression jpeg;
    jpeg.Run([&picture, &options, &samples](jpeg_compress_struct& info) {
        ChooseParameters(info, picture, options);
        jpeg_start_compress(&info, TRUE);
        WriteRows(info, samples);
        jpeg_finish_compress(&info);
    });
    return jpeg.Bytes();
}

}
