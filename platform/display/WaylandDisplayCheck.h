#pragma once

#include <chrono>
#include <string>

namespace seven {

// Whether the Wayland compositor that libwayland, which Qt's Wayland
// platform is built on, would connect to answers, by libwayland's rules: a
// connection handed over in WAYLAND_SOCKET first; else the socket
// WAYLAND_DISPLAY names (wayland-0 when it is not set), in XDG_RUNTIME_DIR
// unless the name is absolute. The named socket is asked for one round trip
// (wl_display.sync) on a connection of the check's own, answered within the
// bound the check is given; a handed-over connection is Qt's alone, so
// nothing is sent on it: it must be an open socket whose peer has not hung
// up.
class WaylandDisplayCheck final {
public:
    WaylandDisplayCheck() = delete;

    static bool Opens(std::chrono::milliseconds bound);
    // The environment variable that names the compositor tried.
    static char const* NamingVariable();
    // Where the socket WAYLAND_DISPLAY names is; empty when it cannot be
    // found (a relative name and no XDG_RUNTIME_DIR).
    static std::string SocketPath();
};

}
