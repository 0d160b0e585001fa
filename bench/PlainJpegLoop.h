#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace seven::bench {

// The anchor of the decode figures: libjpeg driven the plain way, with the
// program's settings (float IDCT, fancy upsampling, block smoothing, BGR
// output) and one scan line per call, into a buffer it allocates. A libjpeg
// failure is thrown as JpegError, as in the program.
class PlainJpegLoop {
public:
    static std::unique_ptr<std::uint8_t[]> Decode(std::span<std::uint8_t const> bytes);
};

}
