#include "tests/support/JpegStreamEdits.h"

#include <stdexcept>

namespace seven::test {

namespace {

constexpr std::uint8_t MarkerPrefix = 0xFF;
// Past the last of the 64 coefficients of a block.
constexpr std::uint8_t PastTheBlock = 0x50;

}

std::vector<std::size_t> JpegStreamEdits::MarkerOffsets(Bytes const& jpeg, std::uint8_t kind)
{
    std::vector<std::size_t> offsets;
    for (std::size_t index = 0; index + 1 < jpeg.size(); ++index) {
        if (jpeg[index] == MarkerPrefix && jpeg[index + 1] == kind)
            offsets.push_back(index);
    }
    return offsets;
}

JpegStreamEdits::Bytes JpegStreamEdits::ClaimingSize(Bytes jpeg, int width, int height)
{
    auto const frames = MarkerOffsets(jpeg, BaselineFrame);
    if (frames.empty())
        throw std::logic_error("the stream has no baseline frame header");
    // The marker, a 16-bit length, the sample precision, then the height and
    // the width, 16 bits each, high byte first.
    std::size_t const frame = frames.front();
    jpeg.at(frame + 5) = static_cast<std::uint8_t>(height >> 8);
    jpeg.at(frame + 6) = static_cast<std::uint8_t>(height);
    jpeg.at(frame + 7) = static_cast<std::uint8_t>(width >> 8);
    jpeg.at(frame + 8) = static_cast<std::uint8_t>(width);
    return jpeg;
}

JpegStreamEdits::Bytes JpegStreamEdits::WithLastScanPastTheBlock(Bytes progressive)
{
    auto const scans = MarkerOffsets(progressive, StartOfScan);
    if (scans.empty())
        throw std::logic_error("the stream has no scan");
    // The scan header is the marker, a 16-bit length, then its fields; the
    // end of the spectral selection is the last byte but one.
    std::size_t const scan = scans.back();
    std::size_t const length = progressive.at(scan + 2) * 256u + progressive.at(scan + 3);
    progressive.at(scan + length) = PastTheBlock;
    return progressive;
}

}
