#pragma once

#include "platform/accessibility/BusDialer.h"

#include <optional>
#include <string>

namespace seven {

// What D-Bus the process may use, decided before Qt starts and within one
// deadline: the session bus and the accessibility bus, each checked by
// joining it (authentication and Hello), the accessibility bus's address
// asked of the session bus unless the user named one. A bus that is not
// configured, refuses, stalls or cannot be checked in time is replaced by
// an address that fails at once, so that neither Qt nor libdbus touches it
// again or launches one of its own; without an accessibility bus the run
// has no screen reader.
struct BusChoice {
    // The variables as the process was given them; nullopt for not set.
    struct Given {
        std::optional<std::string> sessionBus; // DBUS_SESSION_BUS_ADDRESS
        std::optional<std::string> runtimeFolder; // XDG_RUNTIME_DIR
        std::optional<std::string> accessibilityBus; // AT_SPI_BUS_ADDRESS
    };

    // No D-Bus transport has this name: libdbus fails on it at once.
    static constexpr char const* NoBus = "none:";

    static BusChoice Decide(Given const& given, BusDialer& dialer, BusDialer::Deadline deadline);

    bool HasSessionBus() const { return sessionBus != NoBus; }
    bool HasAccessibilityBus() const { return accessibilityBus != NoBus; }

    // One address each, as checked, or NoBus.
    std::string sessionBus = NoBus;
    std::string accessibilityBus = NoBus;
};

}
