#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace seven {

// Whether the program can show a JPEG as its prize picture, judged by the
// program's own decoder: the header it reads when the window is made, then
// the full decode of the first winning spin, which is where CMYK colours, a
// picture of more than 100 megapixels or damaged scan data are met.
class PictureCheck {
public:
    // Why the picture would fail in the program, or nothing if it decodes.
    static std::optional<std::string> Refusal(std::span<std::uint8_t const> jpeg);
};

}
