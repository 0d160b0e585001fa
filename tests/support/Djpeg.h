#pragma once

#include "tests/support/RgbPicture.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace seven::test {

// libjpeg-turbo's djpeg program, run on a stream: the pixels a decode with the
// given options gives, from code that shares nothing with the program's decoder
// but libjpeg itself.
class Djpeg {
public:
    using Picture = RgbPicture;

    // Runs `djpeg OPTIONS -pnm` on the stream and reads the PPM it writes.
    // Throws std::runtime_error if djpeg fails (a warning, such as data that
    // ends early, is not a failure) or writes anything but a colour PPM.
    static Picture Decode(std::span<std::uint8_t const> jpeg, std::vector<std::string> const& options);
};

}
