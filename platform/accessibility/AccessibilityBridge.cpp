#include "platform/accessibility/AccessibilityBridge.h"

#include "platform/accessibility/BusChoice.h"
#include "platform/accessibility/BusConnection.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace seven {

namespace {

// A running bus answers in well under a millisecond; the whole check, every
// bus it joins and the accessibility bus's address, is given this long.
constexpr std::chrono::milliseconds CheckTime { 500 };

std::optional<std::string> Variable(char const* name)
{
    char const* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

BusChoice ChooseBuses()
{
    BusChoice::Given const given { Variable("DBUS_SESSION_BUS_ADDRESS"), Variable("XDG_RUNTIME_DIR"), Variable("AT_SPI_BUS_ADDRESS") };
    // Every bus the check joined is let go before Qt starts.
    BusConnection dialer;
    return BusChoice::Decide(given, dialer, std::chrono::steady_clock::now() + CheckTime);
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
