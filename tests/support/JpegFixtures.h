#pragma once

#include "tests/support/RgbPicture.h"

#include <cstdint>
#include <vector>

namespace seven::test {

// Makes small JPEG streams with libjpeg's compressor, so that the decoder is
// tested on pictures whose content is known.
class JpegFixtures {
public:
    // A picture to compress.
    using Picture = RgbPicture;

    // Colours stored as printing inks, four channels, which the decoder
    // cannot turn into RGB.
    enum class Inks {
        None,
        Cmyk,
        Ycck
    };

    struct Options {
        bool grey { false };
        Inks inks { Inks::None };
        bool progressive { false };
        // Ends a progressive stream before its refinement scans, six scans of
        // ten, so that every coefficient arrives but only coarsely, as in a
        // picture still loading.
        bool withoutRefinementScans { false };
        // Halves the chroma horizontally only (Y sampled 2x1) instead of libjpeg's default 2x2.
        bool horizontalChromaOnly { false };
        int quality { 90 };
    };

    static Picture FlatColour(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Red rises left to right, green top to bottom, and blue along the diagonal,
    // so that the picture holds thousands of colours.
    static Picture Gradient(int width, int height);

    // Throws JpegError if libjpeg fails.
    static std::vector<std::uint8_t> Encode(Picture const& picture, Options const& options);
};

}
