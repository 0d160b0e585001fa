#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace seven {

struct ExifDescription {
    std::string make;
    std::string model;
    std::string software;
    std::string dateTime; // "YYYY:MM:DD HH:MM:SS"
    std::uint32_t pixelWidth;
    std::uint32_t pixelHeight;
};

// The payload of an Exif APP1 segment: the "Exif" header and a little-endian
// TIFF structure whose first directory describes the picture and whose
// second carries a JPEG thumbnail.
class ExifBlock {
public:
    static std::vector<std::uint8_t> Build(ExifDescription const& description, std::span<std::uint8_t const> thumbnailJpeg);
};

}
