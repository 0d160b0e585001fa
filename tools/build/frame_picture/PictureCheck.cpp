#include "tools/build/frame_picture/PictureCheck.h"

#include "platform/jpeg/JpegDecoder.h"
#include "platform/jpeg/JpegError.h"

#include <jpeglib.h>

#include <jerror.h>

#include <string>

namespace seven {

namespace {

// libjpeg's message codes put in words for someone choosing a picture.
// JERR_IMAGE_TOO_BIG has two sources: libjpeg gives it while reading the
// header, for a side longer than its largest dimension, and the decoder
// gives it after the header, for a picture of more than 100 megapixels.
std::string ReasonFor(int code, bool headerRead)
{
    switch (code) {
    case JERR_INPUT_EMPTY:
        return "the file is empty";
    case JERR_NO_SOI:
        return "it is not a JPEG file";
    case JERR_NO_IMAGE:
    case JERR_INPUT_EOF:
        return "it ends inside its header";
    case JERR_BAD_PRECISION:
        return "its samples are not 8-bit";
    case JERR_SOF_UNSUPPORTED:
        return "it is lossless or hierarchical JPEG, which the decoder does not read";
    case JERR_EMPTY_IMAGE:
        return "its header gives a width or height of 0";
    case JERR_CONVERSION_NOTIMPL:
        return "its colours are neither YCbCr, RGB nor grey (CMYK or YCCK, for instance)";
    case JERR_IMAGE_TOO_BIG:
        if (!headerRead)
            return "it is more than " + std::to_string(JPEG_MAX_DIMENSION) + " pixels wide or high, more than libjpeg reads";
        return "it has more than 100 megapixels";
    default:
        return "its data is damaged";
    }
}

}

std::optional<std::string> PictureCheck::Refusal(std::span<std::uint8_t const> jpeg)
{
    bool headerRead = false;
    try {
        // The program reads no header from an empty stream, and fails at
        // the decode instead; the verdict is the same.
        if (!jpeg.empty())
            (void)JpegDecoder::ReadHeader(jpeg);
        headerRead = true;
        JpegRaster raster;
        JpegDecoder::Decode(jpeg, raster);
    } catch (JpegError const& error) {
        return ReasonFor(error.Code(), headerRead) + " (" + error.what() + ")";
    }
    return std::nullopt;
}

}
