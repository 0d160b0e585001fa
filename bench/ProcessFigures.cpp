#include "bench/ProcessFigures.h"

#include <sys/resource.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace seven::bench {

long ProcessFigures::PeakResidentKilobytes()
{
    return StatusKilobytes("VmHWM");
}

long ProcessFigures::StatusKilobytes(std::string_view field)
{
    std::string const label = std::string(field) + ":";
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(label))
            return std::stol(line.substr(label.size()));
    }
    throw std::runtime_error("no " + label + " in /proc/self/status");
}

std::string ProcessFigures::MemoryFields(std::string_view prefix)
{
    std::string fields;
    for (auto const& [name, field] : { std::pair { "vmhwm_kb", "VmHWM" }, { "rss_anon_kb", "RssAnon" }, { "rss_file_kb", "RssFile" } }) {
        fields.append(fields.empty() ? "" : " ").append(prefix).append(name).append("=");
        fields.append(std::to_string(StatusKilobytes(field)));
    }
    return fields;
}

long ProcessFigures::ProgramFileResidentKilobytes()
{
    std::string const program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::ifstream maps("/proc/self/smaps");
    bool inProgram = false;
    long kilobytes = 0;
    for (std::string line; std::getline(maps, line);) {
        // A mapping's header line starts with its address range; its fields follow, one a line.
        bool const header = !line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find(' ') > line.find('-');
        if (header)
            inProgram = line.ends_with(" " + program);
        else if (inProgram && line.starts_with("Rss:"))
            kilobytes += std::stol(line.substr(4));
    }
    return kilobytes;
}

long long ProcessFigures::CpuMicroseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto const microseconds = [](timeval const& time) { return time.tv_sec * 1'000'000LL + time.tv_usec; };
    return microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
}

long ProcessFigures::MinorPageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

long long ProcessFigures::MicrosecondsSince(std::string_view epochRealTime)
{
    // The separator follows the shell's locale, so either mark is accepted.
    auto const mark = epochRealTime.find_first_of(".,");
    if (mark == std::string_view::npos || epochRealTime.size() - mark != 7)
        throw std::invalid_argument("launch time must look like $EPOCHREALTIME: " + std::string(epochRealTime));
    long long const launched = std::stoll(std::string(epochRealTime.substr(0, mark))) * 1'000'000
        + std::stoll(std::string(epochRealTime.substr(mark + 1)));
    auto const now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return now.count() - launched;
}

}
