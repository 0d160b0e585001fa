#include "bench/PlainJpegLoop.h"

#include "platform/jpeg/JpegDecompression.h"

namespace seven::bench {

std::unique_ptr<std::uint8_t[]> PlainJpegLoop::Decode(std::span<std::uint8_t const> bytes)
{
    JpegDecompression jpeg;
    jpeg.Run([bytes](jpeg_decompress_struct& info) {
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        info.dct_method = JDCT_FLOAT;
        info.do_fancy_upsampling = TRUE;
        info.do_block_smoothing = TRUE;
        info.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&info);
    });

    auto const& info = jpeg.Info();
    std::size_t const rowBytes = std::size_t { info.output_width } * static_cast<std::size_t>(info.output_components);
    auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes * info.output_height);
    jpeg.Run([rowBytes, &pixels](jpeg_decompress_struct& started) {
        while (started.output_scanline < started.output_height) {
            JSAMPROW row = pixels.get() + rowBytes * started.output_scanline;
            jpeg_read_scanlines(&started, &row, 1);
        }
        jpeg_finish_decompress(&started);
    });
    return pixels;
}

}
