#include "platform/jpeg/PageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

namespace seven {

namespace {

// A large page on x86-64, and on arm64 with 4 KB pages.
constexpr std::size_t LargePageSize = std::size_t { 2 } << 20;

std::size_t PageSize()
{
    static std::size_t const size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t RoundUp(std::size_t value, std::size_t unit)
{
    return (value + unit - 1) / unit * unit;
}

// How many bytes from address to the next multiple of unit.
std::size_t PaddingTo(void const* address, std::size_t unit)
{
    return (unit - reinterpret_cast<std::uintptr_t>(address) % unit) % unit;
}

}

PageBlock::PageBlock(std::size_t size)
{
    if (size == 0)
        return;
    std::size_t const length = RoundUp(size, PageSize());
    // The kernel puts a large page only where a whole aligned 2 MB lies inside
    // the mapping, so a large block is mapped 2 MB longer and trimmed to start
    // on a boundary. Its tail, short of a large page, stays in small pages
    // rather than growing the block by up to 2 MB.
    bool const large = length >= LargePageSize;
    std::size_t const reserved = large ? length + LargePageSize : length;
    void* const mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* const start = static_cast<std::uint8_t*>(mapped);
    std::size_t const lead = large ? PaddingTo(start, LargePageSize) : 0;
    std::size_t const tail = reserved - lead - length;
    if (lead > 0)
        munmap(start, lead);
    if (tail > 0)
        munmap(start + lead + length, tail);
    m_data = start + lead;
    m_size = size;
    m_mappedLength = length;
    // Advice only: a kernel with large pages turned off refuses the first, one
    // older than 5.14 the second, and the pages then come as they are touched.
    if (large)
        madvise(m_data, length, MADV_HUGEPAGE);
    madvise(m_data, length, MADV_POPULATE_WRITE);
}

PageBlock::~PageBlock()
{
    Release();
}

PageBlock::PageBlock(PageBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_mappedLength(std::exchange(other.m_mappedLength, 0))
{
}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept
{
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mappedLength = std::exchange(other.m_mappedLength, 0);
    }
    return *this;
}

void PageBlock::Release() noexcept
{
    if (m_data)
        munmap(m_data, m_mappedLength);
}

}
