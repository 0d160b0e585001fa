/*
 * Encodes an RgbImage to JPEG bytes through libjpeg. Encode() checks the APP1 size, then runs a
 * lambda that configures, starts, writes the marker and the rows, and finishes, which is the order
 * libjpeg demands. The bytes are fetched from the JpegCompression object once Run() has returned.
 */
#include "JpegEncoder.h"

#include "tools/assets/jpeg/JpegCompression.h"

#include <stdexcept>

namespace seven {

namespace {

void Configure(jpeg_compress_struct& info, RgbImage const& image, JpegSettings const& settings)
{
    // jpeg_set_defaults() reads the input colour space and resets the other parameters, so these
    // fields come before it and the overrides after it.
    info.image_width = static_cast<JDIMENSION>(image.Width());
    info.image_height = static_cast<JDIMENSION>(image.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // YCbCr gives the components the identifiers 1, 2 and 3.
    jpeg_set_colorspace(&info, JCS_YCbCr);
    jpeg_set_quality(&info, settings.quality, TRUE);
    info.write_JFIF_header = FALSE;
    info.optimize_coding = TRUE;
    info.dct_method = JDCT_ISLOW;
    // Factors count relative to the largest one: 2 x 1 luma over 1 x 1 chroma halves the chroma
    // across and keeps its full height.
    info.comp_info[0].h_samp_factor = settings.lumaHorizontalSampling;
    info.comp_info[0].v_samp_factor = settings.lumaVerticalSampling;
    for (int c = 1; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
}

void WriteScanlines(jpeg_compress_struct& info, RgbImage const& image)
{
    // jpeg_write_scanlines() advances next_scanline itself, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        auto const row = image.Row(static_cast<int>(info.next_scanline));
        // libjpeg's interface is not const-correct; it only reads the row.
        JSAMPROW rows[1] { const_cast<JSAMPLE*>(row.data()) };
        jpeg_write_scanlines(&info, rows, 1);
    }
}

}

std::vector<std::uint8_t> JpegEncoder::Encode(RgbImage const& image, JpegSettings const& settings)
{
    // The 16-bit segment length counts its own two bytes, leaving 65535 - 2.
    if (settings.app1.size() > 65533)
        throw std::length_error("an APP1 segment holds at most 65533 bytes");
    JpegCompression jpeg;
    jpeg.Run([&image, &settings](jpeg_compress_struct& info) {
        Configure(info, image, settings);
        jpeg_start_compress(&info, TRUE);
        // libjpeg accepts extra markers only between starting compression and the first scanline.
        if (!settings.app1.empty())
            jpeg_write_marker(&info, JPEG_APP0 + 1, settings.app1.data(), static_cast<unsigned>(settings.app1.size()));
        WriteScanlines(info, image);
        jpeg_finish_compress(&info);
    });
    return jpeg.Bytes();
}

}
