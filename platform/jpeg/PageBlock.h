#pragma once

#include <cstddef>
#include <cstdint>

namespace seven {

// Memory for a large raster, mapped straight from the kernel rather than
// taken from the heap, with all its pages asked for in one call. Left to the
// first write, a fresh 15 MB would come one 4 KB page fault at a time, a
// fifth of the CPU time of the picture's first paint. A block of 2 MB or more
// also starts on a 2 MB boundary and asks for large pages, so that the
// kernel hands it over in a few large pieces. Both are requests: where the
// kernel grants neither, the block is still zeroed memory, paged in on use.
class PageBlock {
public:
    PageBlock() = default;
    // size bytes, all zero; throws std::bad_alloc when the kernel refuses.
    explicit PageBlock(std::size_t size);
    ~PageBlock();

    PageBlock(PageBlock&& other) noexcept;
    PageBlock& operator=(PageBlock&& other) noexcept;
    PageBlock(PageBlock const&) = delete;
    PageBlock& operator=(PageBlock const&) = delete;

    std::uint8_t* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    void Release() noexcept;

    std::uint8_t* m_data { nullptr };
    std::size_t m_size { 0 };
    std::size_t m_mappedLength { 0 };
};

}
