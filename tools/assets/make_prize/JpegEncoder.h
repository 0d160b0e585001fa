#pragma once

#include "RgbImage.h"

#include <cstdint>
#include <span>
#include <vector>

namespace seven {

struct JpegSettings {
    int quality { 90 };
    // Horizontal and vertical sampling of the luma component; the two chroma components are 1 x 1.
    int lumaHorizontalSampling { 2 };
    int lumaVerticalSampling { 1 };
    // An optional APP1 payload (for example an Exif block), written right after SOI.
    std::span<std::uint8_t const> app1 {};
};

// Encodes baseline sequential YCbCr JPEG streams with libjpeg, with no JFIF header.
class JpegEncoder {
public:
    static std::vector<std::uint8_t> Encode(RgbImage const& image, JpegSettings const& settings);
};

}
