#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace seven {

// Joins D-Bus buses for the start-up check (BusChoice), each step by a
// deadline, so that no bus can make the check wait past it.
class BusDialer {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    virtual ~BusDialer() = default;

    // Whether the bus at the address (one entry of an address list) takes
    // the program in, authentication and Hello, by the deadline. The bus
    // joined last stays joined; any before it is let go.
    virtual bool Join(std::string const& address, Deadline deadline) = 0;
    // The accessibility bus's address, as the bus joined last gives it,
    // without starting a service that is not running.
    virtual std::optional<std::string> AccessibilityBusAddress(Deadline deadline) = 0;
};

}
