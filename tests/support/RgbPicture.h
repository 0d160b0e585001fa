#pragma once

#include <cstdint>
#include <vector>

namespace seven::test {

// A picture as the fixtures make it and djpeg writes it: width * height
// pixels of three bytes each, red, green, blue, rows top to bottom.
struct RgbPicture {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> rgb;
};

}
