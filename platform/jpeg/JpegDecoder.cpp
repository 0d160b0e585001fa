#include "platform/jpeg/JpegDecoder.h"

#include "platform/jpeg/JpegDecompression.h"
#include "platform/jpeg/JpegError.h"

#include <jerror.h>

#include <vector>

namespace seven {

namespace {

// Leaves 20 entries of a 256-colour screen palette to the system.
constexpr int IndexedColourCount = 236;

// A damaged header can claim up to 65500 x 65500 pixels, a raster of
// gigabytes that would take minutes to fill, so a picture of more than
// 100 megapixels, beyond any camera's photograph, is refused.
constexpr std::uint64_t MostPixels = std::uint64_t { 10000 } * 10000;

// Encoders write a dozen scans or so; a damaged or hostile stream can repeat
// scans by the thousand, each costing a pass over the whole picture.
constexpr int MostScans = 256;

void LimitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MostScans) {
        info->err->msg_code = JERR_BAD_PROGRESSION;
        info->err->error_exit(info);
    }
}

void ReadStreamHeader(jpeg_decompress_struct& info, std::span<std::uint8_t const> bytes)
{
    // jpeg_mem_src fails on empty input, so it must run inside the guarded step.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
}

void ChooseIndexedOutput(jpeg_decompress_struct& info)
{
    // Two-pass quantisation works on three-component output in RGB.
    info.out_color_space = JCS_RGB;
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = IndexedColourCount;
    info.two_pass_quantize = TRUE;
    info.dither_mode = JDITHER_FS;
}

void ChooseOutput(jpeg_decompress_struct& info, JpegRaster::PixelFormat format)
{
    info.scale_num = 1;
    info.scale_denom = 1;
    info.dct_method = JDCT_FLOAT;
    info.do_fancy_upsampling = TRUE;
    info.do_block_smoothing = TRUE;
    info.buffered_image = FALSE;
    if (format == JpegRaster::PixelFormat::Indexed8)
        ChooseIndexedOutput(info);
    else
        info.out_color_space = JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&info);
}

std::vector<JpegRaster::PaletteEntry> CopyColourMap(jpeg_decompress_struct const& info)
{
    // The map has one row per RGB component, one column per colour.
    std::vector<JpegRaster::PaletteEntry> palette(static_cast<std::size_t>(info.actual_number_of_colors));
    for (std::size_t index = 0; index < palette.size(); ++index)
        palette[index] = { info.colormap[2][index], info.colormap[1][index], info.colormap[0][index] };
    return palette;
}

void ReadRows(jpeg_decompress_struct& info, JpegRaster& raster)
{
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = raster.Row(static_cast<int>(info.output_scanline)).data();
        // The memory source never suspends, so no row read means nothing more can come.
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return;
        raster.SetCompletedRows(static_cast<int>(info.output_scanline));
    }
}

void DecodeRows(JpegDecompression& jpeg, JpegRaster& raster, JpegRaster::PixelFormat format)
{
    // Two-pass quantisation decodes the whole picture here to choose its colours.
    jpeg.Run([](jpeg_decompress_struct& started) { jpeg_start_decompress(&started); });
    if (format == JpegRaster::PixelFormat::Indexed8)
        raster.SetPalette(CopyColourMap(jpeg.Info()));

    // What follows the last row (the end marker, or any data after it) cannot
    // change the picture, so jpeg_finish_decompress is not called: it could
    // only fail on bytes that do not matter.
    jpeg.Run([&raster](jpeg_decompress_struct& started) { ReadRows(started, raster); });
}

}

JpegHeader JpegDecoder::ReadHeader(std::span<std::uint8_t const> bytes)
{
    JpegDecompression jpeg;
    jpeg.Run([bytes](jpeg_decompress_struct& info) { ReadStreamHeader(info, bytes); });
    auto const& info = jpeg.Info();
    return {
        .width = static_cast<int>(info.image_width),
        .height = static_cast<int>(info.image_height),
        .grey = info.jpeg_color_space == JCS_GRAYSCALE,
        .progressive = info.progressive_mode != FALSE,
    };
}

void JpegDecoder::Decode(std::span<std::uint8_t const> bytes, JpegRaster& raster, JpegRaster::PixelFormat format)
{
    jpeg_progress_mgr scanLimit {};
    scanLimit.progress_monitor = &LimitScans;
    JpegDecompression jpeg;
    jpeg.Info().progress = &scanLimit;
    jpeg.Run([bytes, format](jpeg_decompress_struct& info) {
        ReadStreamHeader(info, bytes);
        ChooseOutput(info, format);
    });
    auto& info = jpeg.Info();
    if (std::uint64_t { info.output_width } * info.output_height > MostPixels)
        throw JpegError(JERR_IMAGE_TOO_BIG);
    raster.Reset(static_cast<int>(info.output_width), static_cast<int>(info.output_height), format);

    // The rows are written once, by the decoder; those it does not reach,
    // after a failure or an early end, are cleared here.
    try {
        DecodeRows(jpeg, raster, format);
    } catch (...) {
        raster.ClearIncompleteRows();
        throw;
    }
    raster.ClearIncompleteRows();
}

}
