#pragma once

#include <optional>
#include <string>
#include <vector>

namespace seven {

// Whether Qt will find a display to open. Qt ends the process with an abort
// when none of the platforms it tries can be opened, so the program asks
// first, by Qt's own rules and from Qt's own environment variables: the
// platforms named by QT_QPA_PLATFORM when it is set; otherwise Wayland when
// WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland", then X11.
// Platforms that need no display (offscreen, vnc, ...) are left to Qt.
class TDisplayCheck {
public:
    // The variables Qt and the display libraries read for the choice.
    struct Environment {
        std::optional<std::string> platform {}; // QT_QPA_PLATFORM
        std::optional<std::string> display {}; // DISPLAY
        std::optional<std::string> waylandDisplay {}; // WAYLAND_DISPLAY
        std::optional<std::string> waylandSocket {}; // WAYLAND_SOCKET
        std::optional<std::string> runtimeDirectory {}; // XDG_RUNTIME_DIR
        std::optional<std::string> sessionType {}; // XDG_SESSION_TYPE

        static Environment OfProcess();
    };

    // The platforms Qt tries, in its order, each with any ":options".
    static std::vector<std::string> Platforms(Environment const& environment);

    // Nothing when one of them can be opened; otherwise why none can, for
    // each display tried, as one line.
    static std::optional<std::string> WhyNoneOpens(Environment const& environment);

private:
    static std::optional<std::string> WhyNotOpens(std::string const& platform, Environment const& environment);
    static std::optional<std::string> WhyXDisplayFails(Environment const& environment);
    static std::optional<std::string> WhyWaylandDisplayFails(Environment const& environment);
};

}
