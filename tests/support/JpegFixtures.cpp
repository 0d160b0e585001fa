#include "tests/support/JpegFixtures.h"

#include "platform/jpeg/JpegCompression.h"

#include <algorithm>

namespace seven::test {

namespace {

void ChooseParameters(jpeg_compress_struct& info, JpegFixtures::Picture const& picture, JpegFixtures::Options const& options)
{
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.grey)
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    else if (options.horizontalChromaOnly)
        info.comp_info[0].v_samp_factor = 1;
    if (options.progressive)
        jpeg_simple_progression(&info);
    // libjpeg's simple colour progression sends the first bits of every
    // coefficient in its first six scans and refines them in the last four.
    constexpr int CoarseColourScans = 6;
    if (options.progressive && options.withoutRefinementScans)
        info.num_scans = CoarseColourScans;
}

void WriteRows(jpeg_compress_struct& info, JpegFixtures::Picture const& picture)
{
    auto const stride = static_cast<std::size_t>(picture.width) * 3;
    while (info.next_scanline < info.image_height) {
        // libjpeg reads the row but does not take a pointer to const.
        auto* row = const_cast<JSAMPLE*>(picture.rgb.data() + info.next_scanline * stride);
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
            picture.rgb.push_back(static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)));
            picture.rgb.push_back(static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1)));
            picture.rgb.push_back(static_cast<std::uint8_t>((x + y) * 255 / std::max(width + height - 2, 1)));
        }
    }
    return picture;
}

std::vector<std::uint8_t> JpegFixtures::Encode(Picture const& picture, Options const& options)
{
    JpegCompression jpeg;
    jpeg.Run([&picture, &options](jpeg_compress_struct& info) {
        ChooseParameters(info, picture, options);
        jpeg_start_compress(&info, TRUE);
        WriteRows(info, picture);
        jpeg_finish_compress(&info);
    });
    return jpeg.Bytes();
}

}
