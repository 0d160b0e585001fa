#pragma once

#include "platform/jpeg/JpegHeader.h"
#include "platform/jpeg/JpegRaster.h"

#include <cstdint>
#include <span>

namespace seven {

// Decodes the main picture of a JPEG stream held in memory, at full size.
// Every libjpeg failure is thrown as JpegError; libjpeg's warnings, such as
// data that ends early, are ignored and decoding goes on.
class JpegDecoder {
public:
    // Reads the header alone, decoding no pixels.
    static JpegHeader ReadHeader(std::span<std::uint8_t const> bytes);

    // Decodes into a raster that the caller owns. The raster is sized from
    // the header before any row is decoded, then filled top to bottom,
    // counting the completed rows; rows not reached, after a failure or an
    // early end, are zero. If the header cannot be read, it is left as it was,
    // and so it is for a picture wider or higher than libjpeg's 65500 pixels
    // or of more than 100 megapixels (width x height over 100,000,000), both
    // failing with libjpeg's JERR_IMAGE_TOO_BIG, and when there is no memory
    // for its pixels, which throws std::bad_alloc.
    //
    // Bgr24 gives colour even for a grey stream. Indexed8, for screens of 256
    // colours, gives at most 236 colours chosen for the picture, with
    // Floyd-Steinberg dithering.
    static void Decode(std::span<std::uint8_t const> bytes, JpegRaster& raster,
        JpegRaster::PixelFormat format = JpegRaster::PixelFormat::Bgr24);
};

}
