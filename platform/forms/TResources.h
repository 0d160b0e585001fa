#pragma once

#include "platform/reader/TByteRun.h"

#include <optional>
#include <string_view>

namespace seven {

// The resources that travel inside the program: window descriptions, the
// pictures they refer to, and the icon.
class TResources {
public:
    // The bytes of a resource, straight from the program image when stored
    // uncompressed.
    static std::optional<TByteRun> Find(std::string_view name);
};

}
