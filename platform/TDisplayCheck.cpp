#include "platform/TDisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace seven {

namespace {

std::optional<std::string> Variable(char const* name)
{
    char const* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool IsSetAndNotEmpty(std::optional<std::string> const& value)
{
    return value && !value->empty();
}

std::vector<std::string> Split(std::string const& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string Quoted(std::string const& text)
{
    return '"' + text + '"';
}

bool UnixSocketAccepts(std::string const& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int const socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    bool const accepted = ::connect(socket, reinterpret_cast<sockaddr const*>(&address), sizeof address) == 0;
    ::close(socket);
    return accepted;
}

}

TDisplayCheck::Environment TDisplayCheck::Environment::OfProcess()
{
    return { Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET"),
        Variable("XDG_RUNTIME_DIR"), Variable("XDG_SESSION_TYPE") };
}

std::vector<std::string> TDisplayCheck::Platforms(Environment const& environment)
{
    if (IsSetAndNotEmpty(environment.platform))
        return Split(*environment.platform, ';');
    // Qt's default platform here is xcb, tried after Wayland whether or not
    // DISPLAY is set.
    std::vector<std::string> platforms;
    if (environment.waylandDisplay || environment.sessionType == "wayland")
        platforms.emplace_back("wayland");
    platforms.emplace_back("xcb");
    return platforms;
}

std::optional<std::string> TDisplayCheck::WhyNoneOpens(Environment const& environment)
{
    std::string reasons;
    for (auto const& platform : Platforms(environment)) {
        auto const reason = WhyNotOpens(platform, environment);
        if (!reason)
            return std::nullopt;
        reasons += (reasons.empty() ? "" : "; ") + *reason;
    }
    return reasons;
}

std::optional<std::string> TDisplayCheck::WhyNotOpens(std::string const& platform, Environment const& environment)
{
    std::string const name = platform.substr(0, platform.find(':'));
    if (name == "xcb")
        return WhyXDisplayFails(environment);
    if (name.rfind("wayland", 0) == 0)
        return WhyWaylandDisplayFails(environment);
    return std::nullopt;
}

std::optional<std::string> TDisplayCheck::WhyXDisplayFails(Environment const& environment)
{
    if (!IsSetAndNotEmpty(environment.display))
        return "no X display: DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(environment.display->c_str(), nullptr);
    bool const opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (opened)
        return std::nullopt;
    return "the X display " + Quoted(*environment.display) + " cannot be opened";
}

// The rules of libwayland's wl_display_connect: a socket handed down in
// WAYLAND_SOCKET, else WAYLAND_DISPLAY ("wayland-0" when unset), a path of
// its own or a name in XDG_RUNTIME_DIR.
std::optional<std::string> TDisplayCheck::WhyWaylandDisplayFails(Environment const& environment)
{
    if (environment.waylandSocket)
        return std::nullopt;
    std::string const name = environment.waylandDisplay.value_or("wayland-0");
    std::string const failure = "the Wayland display " + Quoted(name) + " cannot be opened";
    std::string path = name;
    if (name.rfind('/', 0) != 0) {
        if (!IsSetAndNotEmpty(environment.runtimeDirectory))
            return failure + " (XDG_RUNTIME_DIR is not set)";
        path = *environment.runtimeDirectory + '/' + name;
    }
    if (UnixSocketAccepts(path))
        return std::nullopt;
    return failure;
}

}
