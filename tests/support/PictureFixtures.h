#pragma once

#include "platform/pictures/PictureFrame.h"
#include "platform/reader/TByteRun.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace seven::test {

// Picture data framed the way a window description stores it (PictureFrame).
TByteRun FramedPicture(std::vector<std::uint8_t> const& jpeg, std::string_view className = PictureFrame::JpegClassName);

// Only the graphic's own part: the byte count, then the bytes.
TByteRun CountedBytes(std::vector<std::uint8_t> const& jpeg);

// Bytes written as a window description writes binary data: "{0A544A...}".
std::string DescriptionData(std::span<std::uint8_t const> bytes);

}
