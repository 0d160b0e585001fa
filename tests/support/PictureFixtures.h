#pragma once

#include "platform/PictureFrame.h"
#include "platform/TByteRun.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace seven::test {

// Picture data framed the way a window description stores it (PictureFrame).
TByteRun FramedPicture(std::vector<std::uint8_t> const& jpeg, std::string_view className = PictureFrame::JpegClassName);

// Only the graphic's own part: the byte count, then the bytes.
TByteRun CountedBytes(std::vector<std::uint8_t> const& jpeg);

}
