#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace seven::test {

// A field of /proc/self/status counted in kB, such as "VmRSS" or "VmHWM";
// -1 where there is none.
inline long StatusKilobytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string const label = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(label))
            return std::stol(line.substr(label.size()));
    }
    return -1;
}

}
