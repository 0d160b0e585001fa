/*
 * Pairs a view of bytes with a shared owner of their storage, which copies and slices pass on; a
 * Static run has no owner.
 */
#include "platform/reader/TByteRun.h"

#include <algorithm>

namespace seven {

TByteRun::TByteRun(std::shared_ptr<void const> keeper, std::span<std::uint8_t const> bytes)
    : m_keeper(std::move(keeper))
    , m_bytes(bytes)
{
}

TByteRun TByteRun::Static(std::span<std::uint8_t const> bytes)
{
    return TByteRun(nullptr, bytes);
}

TByteRun TByteRun::Copy(std::span<std::uint8_t const> bytes)
{
    return Own(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TByteRun TByteRun::Own(std::vector<std::uint8_t> bytes)
{
    auto storage = std::make_shared<std::vector<std::uint8_t> const>(std::move(bytes));
    std::span<std::uint8_t const> const view(*storage);
    return TByteRun(std::move(storage), view);
}

TByteRun TByteRun::Slice(std::size_t offset, std::size_t count) const
{
    offset = std::min(offset, m_bytes.size());
    // Clamping the offset first keeps this subtraction from wrapping: on 10 bytes, Slice(8, 10)
    // gives 2 bytes and Slice(12, 1) gives none.
    count = std::min(count, m_bytes.size() - offset);
    return TByteRun(m_keeper, m_bytes.subspan(offset, count));
}

}
