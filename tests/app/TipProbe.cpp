// Moves the X pointer and watches for tool-tip windows, with the times as
// the X server sees them, for tool_tip.sh. It talks to the server with libxcb
// alone and shares nothing with the program under test.
//
//   tip_probe move WINDOW X Y   warps the pointer to (X, Y) in WINDOW, prints
//                               the clock just before the request, and ends
//                               once the server has done it
//   tip_probe watch             prints "ready", then "shown ID TIME" and
//                               "gone ID TIME" as windows of type
//                               _NET_WM_WINDOW_TYPE_TOOLTIP are mapped and
//                               unmapped on the screen
//
// Times are CLOCK_REALTIME in microseconds, bash's EPOCHREALTIME without its
// point. The watcher waits in the server's event stream, so it notes each
// change as soon as the server reports it.

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>

namespace {

long long Now()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

[[noreturn]] void Fail(std::string const& message)
{
    std::fprintf(stderr, "tip_probe: %s\n", message.c_str());
    std::exit(2);
}

struct Connection {
    Connection()
        : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection))
            Fail("cannot open the display");
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    }
    ~Connection() { xcb_disconnect(connection); }
    Connection(Connection const&) = delete;
    Connection& operator=(Connection const&) = delete;

    // Returns once the server has carried out every request sent before.
    void Sync() const { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    xcb_atom_t Atom(char const* name) const
    {
        auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        if (!reply)
            Fail(std::string("cannot intern ") + name);
        return reply->atom;
    }

    xcb_connection_t* connection;
    xcb_screen_t* screen;
};

long Number(char const* text, char const* what)
{
    char* end = nullptr;
    errno = 0;
    long const value = std::strtol(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0')
        Fail(std::string("not a number for ") + what + ": \"" + text + "\"");
    return value;
}

int Move(char const* window, char const* x, char const* y)
{
    Connection const x11;
    auto const target = static_cast<xcb_window_t>(Number(window, "WINDOW"));
    auto const left = static_cast<std::int16_t>(Number(x, "X"));
    auto const top = static_cast<std::int16_t>(Number(y, "Y"));
    long long const before = Now();
    xcb_warp_pointer(x11.connection, XCB_NONE, target, 0, 0, 0, 0, left, top);
    x11.Sync();
    std::printf("%lld\n", before);
    return 0;
}

bool IsToolTip(Connection const& x11, xcb_window_t window, xcb_atom_t typeProperty, xcb_atom_t toolTipType)
{
    auto cookie = xcb_get_property(x11.connection, 0, window, typeProperty, XCB_ATOM_ATOM, 0, 16);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(x11.connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return false;
    auto const* types = static_cast<xcb_atom_t const*>(xcb_get_property_value(reply.get()));
    int const count = xcb_get_property_value_length(reply.get()) / 4;
    for (int index = 0; index < count; ++index) {
        if (types[index] == toolTipType)
            return true;
    }
    return false;
}

int Watch()
{
    Connection const x11;
    xcb_atom_t const typeProperty = x11.Atom("_NET_WM_WINDOW_TYPE");
    xcb_atom_t const toolTipType = x11.Atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
    std::uint32_t const mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x11.connection, x11.screen->root, XCB_CW_EVENT_MASK, &mask);
    x11.Sync();
    std::printf("ready\n");
    std::fflush(stdout);
    std::set<xcb_window_t> shown;
    while (xcb_generic_event_t* event = xcb_wait_for_event(x11.connection)) {
        long long const at = Now();
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> const owned(event, &std::free);
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            xcb_window_t const window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            if (IsToolTip(x11, window, typeProperty, toolTipType)) {
                shown.insert(window);
                std::printf("shown 0x%x %lld\n", window, at);
            }
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            xcb_window_t const window = reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window;
            if (shown.erase(window) != 0)
                std::printf("gone 0x%x %lld\n", window, at);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            xcb_window_t const window = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
            if (shown.erase(window) != 0)
                std::printf("gone 0x%x %lld\n", window, at);
            break;
        }
        default:
            break;
        }
        std::fflush(stdout);
    }
    return 0;
}

}

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "move") == 0)
        return Move(argv[2], argv[3], argv[4]);
    if (argc == 2 && std::strcmp(argv[1], "watch") == 0)
        return Watch();
    std::fprintf(stderr, "usage: tip_probe move WINDOW X Y | tip_probe watch\n");
    return 2;
}
