/*
 * Defines jpeg_start_decompress ahead of libjpeg's, adds each call to one process-wide counter and
 * forwards it. A JpegDecodeCount keeps only the counter's value at its making, so several can
 * overlap.
 */
#include "tests/support/JpegDecodeCount.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>

#include <jpeglib.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

namespace seven::test {

namespace {

std::atomic<int> startedDecodes { 0 };

}

JpegDecodeCount::JpegDecodeCount()
    : m_before(startedDecodes.load())
{
}

int JpegDecodeCount::Decodes() const
{
    return startedDecodes.load() - m_before;
}

}

extern "C" boolean jpeg_start_decompress(j_decompress_ptr info)
{
    using Start = boolean (*)(j_decompress_ptr);
    // RTLD_NEXT looks past this definition; a plain lookup could find this function again and
    // recurse.
    static auto const libjpegsOwn = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "jpeg_start_decompress"));
    if (!libjpegsOwn)
        std::abort();
    ++seven::test::startedDecodes;
    return libjpegsOwn(info);
}
