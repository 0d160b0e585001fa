#include "platform/accessibility/AccessibilityBridge.h"

#include "platform/accessibility/BusChoice.h"
#include "platform/accessibility/BusConnection.h"
#include "platform/accessibility/RunInChild.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace seven {

namespace {

// A running bus answers in well under a millisecond; the whole check, every
// bus it joins and the accessibility bus's address, is given this long.
constexpr std::chrono::milliseconds CheckTime { 500 };
// And its process this much more to start, hand its answer over and end.
constexpr std::chrono::milliseconds ChildTime { 100 };

std::optional<std::string> Variable(char const* name)
{
    char const* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

BusChoice CheckBuses(BusDialer::Deadline deadline)
{
    BusChoice::Given const given { Variable("DBUS_SESSION_BUS_ADDRESS"), Variable("XDG_RUNTIME_DIR"), Variable("AT_SPI_BUS_ADDRESS") };
    // Every bus the check joined is let go before Qt starts.
    BusConnection dialer;
    return BusChoice::Decide(given, dialer, deadline);
}

// The two addresses, each ended by a NUL, which no address holds.
std::string Encoded(BusChoice const& choice)
{
    return choice.sessionBus + '\0' + choice.accessibilityBus + '\0';
}

BusChoice Decoded(std::string const& encoded)
{
    std::size_t const sessionEnd = encoded.find('\0');
    std::size_t const accessibilityEnd = encoded.find('\0', sessionEnd + 1);
    if (sessionEnd == std::string::npos || accessibilityEnd != encoded.size() - 1)
        return {};
    return BusChoice { encoded.substr(0, sessionEnd), encoded.substr(sessionEnd + 1, accessibilityEnd - sessionEnd - 1) };
}

// The check runs in a process of its own: sd-bus's code and memory stay out
// of the program's, and a check that overruns is killed rather than waited for.
BusChoice ChooseBuses()
{
    auto const deadline = std::chrono::steady_clock::now() + CheckTime;
    std::optional<std::string> const checked = RunInChild([deadline] { return Encoded(CheckBuses(deadline)); }, deadline + ChildTime);
    return checked ? Decoded(*checked) : BusChoice {};
}

}

void PrepareAccessibilityBridge()
{
    BusChoice const choice = ChooseBuses();
    setenv("DBUS_SESSION_BUS_ADDRESS", choice.sessionBus.c_str(), 1);
    if (!choice.HasAccessibilityBus()) {
        setenv("AT_SPI_BUS_ADDRESS", BusChoice::NoBus, 1);
        return;
    }
    // Qt 6.4's bridge stays off on an address given in AT_SPI_BUS_ADDRESS: its
    // connection says it is on before the bridge listens. So unless the user
    // named the bus, the bridge asks the session bus for it, as the check did.
    if (std::getenv("AT_SPI_BUS_ADDRESS"))
        setenv("AT_SPI_BUS_ADDRESS", choice.accessibilityBus.c_str(), 1);
    // Set to anything, even empty, this keeps the bridge on whether a screen
    // reader runs or not; a value of the user's stays.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
}

}
