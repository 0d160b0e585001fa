#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace seven {

// One kind of display a Qt platform opens, and the check of whether this
// session's display of that kind opens.
struct DisplayKind {
    // The environment variable that names the display, for the one line.
    std::string variable;
    std::function<bool()> opens;
};

// Which Qt platform the program is started on, decided before Qt starts, so
// that neither Qt's own default (which differs between Qt versions and
// session types) nor the way a Qt version words a failure decides it:
// - QT_QPA_PLATFORM, when set, is the user's choice, a list of platforms to
//   try in turn ("wayland;xcb"), each with its arguments after a ":"; of it,
//   the X11 platform (xcb) and the Wayland ones (wayland, wayland-egl, ...)
//   are kept only when their display opens, and the others (offscreen, vnc,
//   a name that does not exist) are left to Qt;
// - when it is not set, the X11 platform wherever the X display opens (the
//   desktop then frames and places the window itself), else the Wayland one
//   where the compositor answers.
// When no platform is left, the choice says which displays were tried.
class PlatformChoice final {
public:
    PlatformChoice(std::string const& requested, DisplayKind const& x, DisplayKind const& wayland);

    // The choice for this process: QT_QPA_PLATFORM, DISPLAY and the Wayland
    // variables read, each display given at most DisplayBound to answer (so
    // at most twice that in all, when both are tried and neither answers).
    static PlatformChoice ForThisSession();
    static constexpr std::chrono::milliseconds DisplayBound { 2000 };

    bool Found() const { return !m_platform.empty(); }
    // The platform list for QT_QPA_PLATFORM; empty when none is left.
    std::string const& Platform() const { return m_platform; }
    // Why no platform is left: the displays tried, with their variables.
    std::string NoDisplayReason() const;

private:
    bool Opens(DisplayKind const& kind, std::optional<bool>& known);

    std::string m_platform;
    std::vector<std::string> m_tried;
};

}
