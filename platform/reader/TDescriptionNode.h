#pragma once

#include "platform/reader/TPropertyValue.h"

#include <string>
#include <vector>

namespace seven {

// One object of a parsed window description: its name, class, properties in
// the order given, and the objects it holds.
struct TDescriptionNode {
    struct Property {
        std::string path;
        TPropertyValue value;
    };

    std::string name;
    std::string className;
    std::vector<Property> properties;
    std::vector<TDescriptionNode> children;
};

}
