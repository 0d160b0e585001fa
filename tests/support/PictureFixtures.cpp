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

}
