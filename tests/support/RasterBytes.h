#pragma once

#include "platform/jpeg/JpegRaster.h"

#include <cstdint>
#include <vector>

namespace seven::test {

// A decoded raster's pixels as bytes to compare with another decode's.
class RasterBytes {
public:
    // The blue, green and red bytes of an Indexed8 raster, each pixel looked
    // up in its palette.
    static std::vector<std::uint8_t> InPaletteColours(JpegRaster const& indexed)
    {
        std::vector<std::uint8_t> bgr;
        bgr.reserve(indexed.Pixels().size() * 3);
        for (auto const index : indexed.Pixels()) {
            auto const& colour = indexed.Palette()[index];
            bgr.insert(bgr.end(), { colour.blue, colour.green, colour.red });
        }
        return bgr;
    }
};

}
