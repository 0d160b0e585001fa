#pragma once

#include <stdexcept>
#include <string>

namespace seven {

// A window description, or a value in it, that cannot be read.
class EReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
