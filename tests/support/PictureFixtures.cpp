#include "tests/support/PictureFixtures.h"

namespace seven::test {

TByteRun FramedPicture(std::vector<std::uint8_t> const& jpeg, std::string_view className)
{
    return TByteRun::Own(PictureFrame::WriteFramed(jpeg, className));
}

TByteRun CountedBytes(std::vector<std::uint8_t> const& jpeg)
{
    return TByteRun::Own(PictureFrame::WriteCounted(jpeg));
}

std::string DescriptionData(std::span<std::uint8_t const> bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "{";
    for (std::uint8_t const byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text + "}";
}

}
