#pragma once

#include <string>
#include <string_view>

namespace seven::bench {

// What a benchmark process reports about itself.
class ProcessFigures {
public:
    // The peak resident set size so far, VmHWM in /proc/self/status.
    static long PeakResidentKilobytes();
    // A field of /proc/self/status counted in kB, such as "RssAnon" or "RssFile".
    static long StatusKilobytes(std::string_view field);
    // VmHWM, then what is resident now split into anonymous and file-backed
    // memory, as "vmhwm_kb=… rss_anon_kb=… rss_file_kb=…" with the given prefix.
    static std::string MemoryFields(std::string_view prefix = {});

    // How much of the program file itself is resident: it embeds the prize
    // picture, whose pages count only once they are read.
    static long ProgramFileResidentKilobytes();

    // The CPU time of the whole process so far, all threads, user and system.
    static long long CpuMicroseconds();
    // The page faults of the whole process so far that needed no disk read.
    static long MinorPageFaults();

    // Microseconds from a wall-clock moment written the way bash writes
    // $EPOCHREALTIME ("seconds.microseconds") until now.
    static long long MicrosecondsSince(std::string_view epochRealTime);
};

}
