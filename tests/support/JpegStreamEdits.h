#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace seven::test {

// Edits to the bytes of a JPEG stream that JpegFixtures made, as damage or a
// lying header would make them, for the tests of what reads such streams.
class JpegStreamEdits {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The second byte of a marker, after 0xFF.
    static constexpr std::uint8_t BaselineFrame = 0xC0;
    static constexpr std::uint8_t StartOfScan = 0xDA;

    // Where each marker of this kind starts, at its 0xFF. Entropy-coded data
    // never holds a 0xFF followed by these, nor do the fixtures' tables.
    static std::vector<std::size_t> MarkerOffsets(Bytes const& jpeg, std::uint8_t kind);

    // A baseline stream whose frame header claims another width and height.
    // Throws std::logic_error if the stream has no baseline frame header.
    static Bytes ClaimingSize(Bytes jpeg, int width, int height);

    // A progressive stream whose last scan asks for coefficients past the 64
    // of a block: its header reads, and only decoding it fails.
    static Bytes WithLastScanPastTheBlock(Bytes progressive);
};

}
