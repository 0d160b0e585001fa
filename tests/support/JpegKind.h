#pragma once

#include "tests/support/JpegFixtures.h"

#include <cstdint>
#include <vector>

namespace seven::test {

// A kind of JPEG stream the program shows, at a size of its own, with the
// options that make it: the decoder's and the picture's headers must tell
// each one's size, colour and progression, and the build's framer must take
// each one.
struct JpegKind {
    char const* name;
    int width;
    int height;
    JpegFixtures::Options options;

    // A gradient of this kind.
    std::vector<std::uint8_t> Encoded() const { return JpegFixtures::Encode(JpegFixtures::Gradient(width, height), options); }

    static std::vector<JpegKind> const& Rows();
};

inline std::vector<JpegKind> const& JpegKind::Rows()
{
    static std::vector<JpegKind> const rows {
        { "Colour", 64, 48, {} },
        { "Grey", 33, 17, { .grey = true } },
        { "ProgressiveColour", 40, 64, { .progressive = true } },
        { "ProgressiveGrey", 17, 9, { .grey = true, .progressive = true } },
        { "HorizontalChroma", 50, 20, { .horizontalChromaOnly = true } },
    };
    return rows;
}

}
