#pragma once

#include <cstddef>

namespace seven::test {

// A machine short of memory, for one process: the shared library that holds
// this class stands in for the C library's mmap and refuses, with ENOMEM, every
// anonymous mapping of a given size or more, as a kernel does when the memory
// or the address space runs out. Each refusal writes one line to stderr.
//
// Preloaded into a program (LD_PRELOAD), it refuses from the byte count in
// SEVEN_REFUSE_MAPS_FROM; linked into a test program, it refuses while a
// LargeMapRefusal lives. Other mappings, and the C library's own (malloc,
// thread stacks), go through as before.
class LargeMapRefusal {
public:
    explicit LargeMapRefusal(std::size_t refusedFrom);
    ~LargeMapRefusal();

    LargeMapRefusal(LargeMapRefusal const&) = delete;
    LargeMapRefusal& operator=(LargeMapRefusal const&) = delete;

    // How many mappings have been refused in this process so far.
    static int RefusedCount();
};

}
