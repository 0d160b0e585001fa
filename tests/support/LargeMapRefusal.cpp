/*
 * Replaces mmap for the process: each call looks up the current limit, then is either refused and
 * counted or passed to the kernel. The limit comes from a living LargeMapRefusal, else from the
 * environment.
 */
#include "tests/support/LargeMapRefusal.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace seven::test {

namespace {

// The refusal of a LargeMapRefusal that lives, else 0.
std::atomic<std::size_t> scopedRefusal { 0 };
std::atomic<int> refusedCount { 0 };

// 0 refuses nothing.
std::size_t RefusedFrom()
{
    // A scoped limit wins over the environment. A limit of 0 counts as none, so the environment
    // then decides.
    if (std::size_t const scoped = scopedRefusal.load())
        return scoped;
    char const* const setting = std::getenv("SEVEN_REFUSE_MAPS_FROM");
    return setting ? std::strtoull(setting, nullptr, 10) : 0;
}

void Tell(std::size_t length)
{
    std::string const line = "LargeMapRefusal: refused an anonymous mapping of " + std::to_string(length) + " bytes\n";
    (void)!write(STDERR_FILENO, line.data(), line.size());
}

}

LargeMapRefusal::LargeMapRefusal(std::size_t refusedFrom)
{
    scopedRefusal = refusedFrom;
}

LargeMapRefusal::~LargeMapRefusal()
{
    scopedRefusal = 0;
}

int LargeMapRefusal::RefusedCount()
{
    return refusedCount.load();
}

}

extern "C" void* mmap(void* address, std::size_t length, int protection, int flags, int descriptor, off_t offset)
{
    std::size_t const refusedFrom = seven::test::RefusedFrom();
    // The limit itself is refused: with 4096, a request for 4096 bytes fails and one for 4095
    // passes. File mappings pass at any size.
    if ((flags & MAP_ANONYMOUS) != 0 && refusedFrom > 0 && length >= refusedFrom) {
        ++seven::test::refusedCount;
        seven::test::Tell(length);
        // Set after Tell, whose write could change errno.
        errno = ENOMEM;
        return MAP_FAILED;
    }
    // The system call itself, as the C library's mmap makes it on Linux.
    return reinterpret_cast<void*>(syscall(SYS_mmap, address, length, protection, flags, descriptor, offset));
}
