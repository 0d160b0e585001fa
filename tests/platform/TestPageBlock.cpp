/*
 * Checks PageBlock from outside, by asking the kernel about the pages behind Data(). Residency
 * uses mincore to tell whether a range is mapped and which pages are in memory, and
 * LargePageKilobytesAt reads smaps for large pages. Tests that need a kernel feature probe for it
 * first and skip without it. The parameterised tests repeat for sizes on both sides of page
 * boundaries, and the rest cover empty blocks, alignment and moves.
 */
#include "platform/jpeg/PageBlock.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace seven {
namespace {

constexpr std::size_t LargePage = std::size_t { 2 } << 20;
// The prize picture's raster: 2592 x 1944 pixels of three bytes.
constexpr std::size_t PrizeRaster = std::size_t { 2592 } * 1944 * 3;

std::size_t PageSize()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t PagesOf(std::size_t bytes)
{
    // Rounds up: with pages of 4096 bytes, 1 and 4096 bytes give one page and 4097 give two.
    return (bytes + PageSize() - 1) / PageSize();
}

// mincore's view of the pages under [data, data + size): one entry a page,
// or nothing when any of them is not mapped at all.
std::vector<unsigned char> Residency(std::uint8_t const* data, std::size_t size)
{
    std::vector<unsigned char> resident(PagesOf(size));
    // The address must lie on a page boundary, or mincore refuses it with EINVAL and the result is
    // empty as well.
    if (mincore(const_cast<std::uint8_t*>(data), size, resident.data()) != 0)
        return {};
    return resident;
}

bool KernelPopulatesOnRequest()
{
    void* probe = mmap(nullptr, PageSize(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // A kernel older than this request answers EINVAL, so trying it on one page is the test.
    bool const supported = madvise(probe, PageSize(), MADV_POPULATE_WRITE) == 0;
    munmap(probe, PageSize());
    return supported;
}

bool KernelOffersLargePages()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    // The kernel brackets the mode in force, as in "always [madvise] never". A missing file leaves
    // modes empty, which counts as not offered.
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

// AnonHugePages of the mapping that holds address, from /proc/self/smaps.
long LargePageKilobytesAt(void const* address)
{
    auto const where = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream header(line);
        // Only a mapping's header starts with two hexadecimal numbers joined by a dash.
        // "AnonHugePages:" yields 0xA from its first letter, then fails on what follows and
        // reaches the branch below.
        if (header >> std::hex >> begin >> dash >> end && dash == '-') {
            // The end address is exclusive, and each header sets this anew, so the fields after it
            // count for that mapping alone.
            inside = begin <= where && where < end;
        } else if (inside && line.starts_with("AnonHugePages:")) {
            return std::stol(line.substr(line.find(':') + 1));
        }
    }
    return -1;
}

class PageBlockOfSize : public testing::TestWithParam<std::size_t> { };

TEST_P(PageBlockOfSize, IsZeroAndWritableThroughout)
{
    PageBlock block(GetParam());
    ASSERT_NE(block.Data(), nullptr);
    ASSERT_EQ(block.Size(), GetParam());
    EXPECT_TRUE(std::all_of(block.Data(), block.Data() + block.Size(), [](std::uint8_t byte) { return byte == 0; }));
    // A pattern that differs from page to page shows every byte is its own.
    auto const patternAt = [](std::size_t i) { return static_cast<std::uint8_t>(i * 7 + i / 4096); };
    // Without i / 4096 the pattern would repeat every 256 bytes and be alike in all pages: byte 0
    // gets 0, byte 4096 gets 1.
    for (std::size_t i = 0; i < block.Size(); ++i)
        block.Data()[i] = patternAt(i);
    std::size_t mismatches = 0;
    // Read back only after all writes, so that a later write landing on an earlier byte shows.
    for (std::size_t i = 0; i < block.Size(); ++i)
        mismatches += block.Data()[i] != patternAt(i);
    EXPECT_EQ(mismatches, 0U);
}

TEST_P(PageBlockOfSize, HasEveryPageInMemoryBeforeTheFirstWrite)
{
    if (!KernelPopulatesOnRequest())
        GTEST_SKIP() << "this kernel cannot be asked for a mapping's pages in advance";
    PageBlock const block(GetParam());
    auto const resident = Residency(block.Data(), block.Size());
    // An empty result would pass the count below as 0 of 0, so the size is checked first.
    ASSERT_EQ(resident.size(), PagesOf(GetParam()));
    // Only the lowest bit of an entry says that the page is resident.
    EXPECT_EQ(std::count_if(resident.begin(), resident.end(), [](unsigned char page) { return page & 1; }),
        static_cast<std::ptrdiff_t>(resident.size()));
}

TEST_P(PageBlockOfSize, GivesItsPagesBackWhenDestroyed)
{
    std::uint8_t const* data = nullptr;
    {
        PageBlock const block(GetParam());
        data = block.Data();
        // Shows the range is mapped while the block lives, so that the failure below comes from
        // its destruction.
        ASSERT_FALSE(Residency(data, GetParam()).empty());
    }
    EXPECT_TRUE(Residency(data, GetParam()).empty());
    // Tells an unmapped range from other mincore failures; errno has to be read before another
    // system call replaces it.
    EXPECT_EQ(errno, ENOMEM) << "the range is still mapped";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PageBlockOfSize,
    testing::Values(std::size_t { 1 }, std::size_t { 4095 }, std::size_t { 4096 }, std::size_t { 4097 }, LargePage - 1,
        LargePage, LargePage + 1, PrizeRaster));

TEST(PageBlock, OfNoBytesHoldsNothing)
{
    for (PageBlock const& block : { PageBlock(), PageBlock(0) }) {
        EXPECT_EQ(block.Data(), nullptr);
        EXPECT_EQ(block.Size(), 0U);
    }
}

TEST(PageBlock, LargeBlockStartsOnALargePageBoundary)
{
    for (std::size_t size : { LargePage, LargePage + 1, PrizeRaster }) {
        PageBlock const block(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Data()) % LargePage, 0U) << size << " bytes";
    }
}

TEST(PageBlock, PrizeRasterLiesInLargePagesWhereTheKernelOffersThem)
{
    if (!KernelOffersLargePages())
        GTEST_SKIP() << "large pages are turned off on this machine";
    // Nothing is written here, so the large pages counted are those the block itself brought in.
    PageBlock const block(PrizeRaster);
    // Seven whole large pages fit; a busy machine may have fewer free, but
    // the kernel compacts memory for a block that asks for them.
    EXPECT_GT(LargePageKilobytesAt(block.Data()), 0);
}

TEST(PageBlock, MovesItsPagesAndReleasesThoseItHeld)
{
    PageBlock first(PrizeRaster);
    std::uint8_t* const firstData = first.Data();
    // A mark that must turn up at the same address in second, as the move hands over the mapping
    // itself.
    firstData[7] = 7;

    PageBlock second(std::move(first));
    EXPECT_EQ(first.Data(), nullptr);
    EXPECT_EQ(first.Size(), 0U);
    EXPECT_EQ(second.Data(), firstData);
    EXPECT_EQ(second.Size(), PrizeRaster);
    EXPECT_EQ(second.Data()[7], 7);

    second = PageBlock(LargePage);
    EXPECT_TRUE(Residency(firstData, PrizeRaster).empty()) << "the block assigned over is still mapped";
    EXPECT_EQ(second.Size(), LargePage);
}

}
}
