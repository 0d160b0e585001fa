// A window manager of the test's own for frame_changes.sh, which needs one
// that changes a window's frame when told: it frames each window that maps
// in a window of its own, says the frame's extents in _NET_FRAME_EXTENTS,
// and takes every ConfigureRequest as one for the window inside the frame,
// placed by the window's gravity (WM_NORMAL_HINTS) as ICCCM says: with
// StaticGravity at the position asked for, else (Qt asks NorthWestGravity
// of a window placed by its frame) with the frame's corner there. It talks
// to the server with libxcb alone and shares no code with the program.
//
//   frame_changing_wm LEFT RIGHT TOP BOTTOM
//
// frames windows with those extents, prints "ready" once it manages the
// screen, then reads commands, one a line, from its standard input:
//
//   frame LEFT RIGHT TOP BOTTOM keep-window   the frames change to the new
//                                             extents around each window
//                                             where it is on the screen (as
//                                             GNOME Shell takes away the
//                                             borders of its first frame)
//   frame LEFT RIGHT TOP BOTTOM keep-frame    the frame's corner stays put
//                                             and the window moves in it
//   state iconic|normal                       sets each window's WM_STATE (as
//                                             GNOME Shell says a window it
//                                             has yet to show is iconic)
//   ping                                      sends each window _NET_WM_PING
//
// and answers "done" once the server has made a change, "pong" when a
// window answers a ping. It ends when its standard input closes or the
// server goes away; it exits with 2 when it cannot run.

#include "tests/support/XcbReplies.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace {

using seven::test::InternAtom;
using seven::test::Own;

[[noreturn]] void Fail(std::string const& message)
{
    std::fprintf(stderr, "frame_changing_wm: %s\n", message.c_str());
    std::exit(2);
}

void Say(char const* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

struct Extents {
    int left;
    int right;
    int top;
    int bottom;
};

// A window's box on the screen, frame not included.
struct Box {
    int x;
    int y;
    int width;
    int height;
};

struct Managed {
    xcb_window_t frame;
    Box box;
};

// WM_STATE's values.
constexpr std::uint32_t NormalState = 1;
constexpr std::uint32_t IconicState = 3;

class WindowManager {
public:
    explicit WindowManager(Extents extents)
        : m_connection(xcb_connect(nullptr, nullptr))
        , m_extents(extents)
    {
        if (xcb_connection_has_error(m_connection))
            Fail("cannot open the display");
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        std::uint32_t const mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        auto const error = Own(xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, m_screen->root, XCB_CW_EVENT_MASK, &mask)));
        if (error)
            Fail("another window manager manages the screen");
        m_frameExtents = Atom("_NET_FRAME_EXTENTS");
        m_protocols = Atom("WM_PROTOCOLS");
        m_ping = Atom("_NET_WM_PING");
        m_wmState = Atom("WM_STATE");
        AnnounceSupport();
        Sync();
    }
    ~WindowManager() { xcb_disconnect(m_connection); }
    WindowManager(WindowManager const&) = delete;
    WindowManager& operator=(WindowManager const&) = delete;

    int FileDescriptor() const { return xcb_get_file_descriptor(m_connection); }

    // Handles the events that have come; false once the server has gone.
    bool HandleEvents()
    {
        while (auto event = Own(xcb_poll_for_event(m_connection)))
            Handle(*event);
        xcb_flush(m_connection);
        return !xcb_connection_has_error(m_connection);
    }

    void Command(std::string const& line)
    {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "ping") {
            Ping();
            return;
        }
        if (verb == "state") {
            std::string state;
            words >> state;
            if (state != "iconic" && state != "normal")
                Fail("not a command: " + line);
            m_state = state == "iconic" ? IconicState : NormalState;
            for (auto const& [window, managed] : m_managed)
                SetState(window);
            Sync();
            Say("done");
            return;
        }
        Extents extents {};
        std::string keep;
        if (verb != "frame" || !(words >> extents.left >> extents.right >> extents.top >> extents.bottom >> keep)
            || (keep != "keep-window" && keep != "keep-frame"))
            Fail("not a command: " + line);
        Reframe(extents, keep == "keep-window");
        Sync();
        Say("done");
    }

private:
    xcb_atom_t Atom(char const* name)
    {
        xcb_atom_t const atom = InternAtom(m_connection, name);
        if (atom == XCB_ATOM_NONE)
            Fail(std::string("cannot intern ") + name);
        return atom;
    }

    void Sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    // Qt asks for the frame's extents only of a window manager that names
    // them among what it supports, on the window its check property names.
    void AnnounceSupport()
    {
        xcb_window_t const check = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, check, m_screen->root, -1, -1, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_atom_t const supportingCheck = Atom("_NET_SUPPORTING_WM_CHECK");
        for (xcb_window_t const window : { m_screen->root, check })
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, supportingCheck, XCB_ATOM_WINDOW, 32, 1, &check);
        std::array<xcb_atom_t, 4> const supported { Atom("_NET_SUPPORTED"), supportingCheck, m_frameExtents, m_ping };
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_screen->root, supported[0], XCB_ATOM_ATOM, 32,
            supported.size(), supported.data());
    }

    void Handle(xcb_generic_event_t const& event)
    {
        switch (event.response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            Manage(reinterpret_cast<xcb_map_request_event_t const&>(event).window);
            break;
        case XCB_CONFIGURE_REQUEST:
            Configure(reinterpret_cast<xcb_configure_request_event_t const&>(event));
            break;
        case XCB_UNMAP_NOTIFY:
            Unmanage(reinterpret_cast<xcb_unmap_notify_event_t const&>(event).window, true);
            break;
        case XCB_DESTROY_NOTIFY:
            Unmanage(reinterpret_cast<xcb_destroy_notify_event_t const&>(event).window, false);
            break;
        case XCB_CLIENT_MESSAGE: {
            auto const& message = reinterpret_cast<xcb_client_message_event_t const&>(event);
            if (message.type == m_protocols && message.data.data32[0] == m_ping && message.window == m_screen->root)
                Say("pong");
            break;
        }
        default:
            break;
        }
    }

    // Where a window asking for (x, y) goes: StaticGravity keeps its own
    // corner there, the other gravities that Qt asks for its frame's.
    std::pair<int, int> ByGravity(xcb_window_t window, int x, int y)
    {
        constexpr std::uint32_t HasGravity = 1u << 9;
        constexpr std::uint32_t StaticGravity = 10;
        auto const hints = Own(xcb_get_property_reply(m_connection,
            xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr));
        if (hints && hints->format == 32 && xcb_get_property_value_length(hints.get()) >= 18 * 4) {
            auto const* words = static_cast<std::uint32_t const*>(xcb_get_property_value(hints.get()));
            if ((words[0] & HasGravity) && words[17] == StaticGravity)
                return { x, y };
        }
        return { x + m_extents.left, y + m_extents.top };
    }

    void Manage(xcb_window_t window)
    {
        if (m_managed.contains(window)) {
            xcb_map_window(m_connection, window);
            return;
        }
        auto const geometry
            = Own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        if (!geometry)
            return;
        xcb_window_t const frame = xcb_generate_id(m_connection);
        std::uint32_t const values[] = { m_screen->white_pixel,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY };
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, frame, m_screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_change_save_set(m_connection, XCB_SET_MODE_INSERT, window);
        xcb_reparent_window(m_connection, window, frame, static_cast<std::int16_t>(m_extents.left),
            static_cast<std::int16_t>(m_extents.top));
        auto const [x, y] = ByGravity(window, geometry->x, geometry->y);
        Managed& managed = m_managed[window];
        managed = { frame, { x, y, geometry->width, geometry->height } };
        Place(window, managed);
        SetState(window);
        xcb_map_window(m_connection, window);
        xcb_map_window(m_connection, frame);
    }

    void SetState(xcb_window_t window)
    {
        std::uint32_t const state[] = { m_state, XCB_NONE };
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_wmState, m_wmState, 32, 2, state);
    }

    void Unmanage(xcb_window_t window, bool unmapped)
    {
        auto const found = m_managed.find(window);
        if (found == m_managed.end())
            return;
        if (unmapped) {
            xcb_reparent_window(m_connection, window, m_screen->root, static_cast<std::int16_t>(found->second.box.x),
                static_cast<std::int16_t>(found->second.box.y));
            xcb_change_save_set(m_connection, XCB_SET_MODE_DELETE, window);
        }
        xcb_destroy_window(m_connection, found->second.frame);
        m_managed.erase(found);
    }

    void Configure(xcb_configure_request_event_t const& request)
    {
        auto const found = m_managed.find(request.window);
        if (found == m_managed.end()) {
            PassOn(request);
            return;
        }
        Box& box = found->second.box;
        if (request.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y)) {
            auto const [x, y] = ByGravity(request.window, request.x, request.y);
            if (request.value_mask & XCB_CONFIG_WINDOW_X)
                box.x = x;
            if (request.value_mask & XCB_CONFIG_WINDOW_Y)
                box.y = y;
        }
        if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH)
            box.width = request.width;
        if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT)
            box.height = request.height;
        Place(request.window, found->second);
    }

    // A window this one does not frame gets what it asked for.
    void PassOn(xcb_configure_request_event_t const& request)
    {
        std::array<std::uint32_t, 7> values {};
        std::size_t count = 0;
        std::uint16_t const mask = request.value_mask;
        auto add = [&](std::uint16_t bit, std::uint32_t value) {
            if (mask & bit)
                values[count++] = value;
        };
        add(XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(request.x));
        add(XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(request.y));
        add(XCB_CONFIG_WINDOW_WIDTH, request.width);
        add(XCB_CONFIG_WINDOW_HEIGHT, request.height);
        add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width);
        add(XCB_CONFIG_WINDOW_SIBLING, request.sibling);
        add(XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode);
        xcb_configure_window(m_connection, request.window, mask, values.data());
    }

    void Reframe(Extents extents, bool keepWindow)
    {
        Extents const old = m_extents;
        m_extents = extents;
        for (auto& [window, managed] : m_managed) {
            if (!keepWindow) {
                managed.box.x += extents.left - old.left;
                managed.box.y += extents.top - old.top;
            }
            Place(window, managed);
        }
    }

    // Puts the frame round the window's box, with the current extents, and
    // tells the window where it is, as a window manager must when it moves
    // a window without resizing it.
    void Place(xcb_window_t window, Managed const& managed)
    {
        Box const& box = managed.box;
        Extents const& e = m_extents;
        std::uint32_t const frame[] = { static_cast<std::uint32_t>(box.x - e.left), static_cast<std::uint32_t>(box.y - e.top),
            static_cast<std::uint32_t>(box.width + e.left + e.right), static_cast<std::uint32_t>(box.height + e.top + e.bottom) };
        std::uint16_t const all
            = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
        xcb_configure_window(m_connection, managed.frame, all, frame);
        std::uint32_t const inside[] = { static_cast<std::uint32_t>(e.left), static_cast<std::uint32_t>(e.top),
            static_cast<std::uint32_t>(box.width), static_cast<std::uint32_t>(box.height) };
        xcb_configure_window(m_connection, window, all, inside);
        std::uint32_t const extents[] = { static_cast<std::uint32_t>(e.left), static_cast<std::uint32_t>(e.right),
            static_cast<std::uint32_t>(e.top), static_cast<std::uint32_t>(e.bottom) };
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_frameExtents, XCB_ATOM_CARDINAL, 32, 4, extents);

        xcb_configure_notify_event_t notice {};
        notice.response_type = XCB_CONFIGURE_NOTIFY;
        notice.event = window;
        notice.window = window;
        notice.x = static_cast<std::int16_t>(box.x);
        notice.y = static_cast<std::int16_t>(box.y);
        notice.width = static_cast<std::uint16_t>(box.width);
        notice.height = static_cast<std::uint16_t>(box.height);
        std::array<char, 32> bytes {};
        std::memcpy(bytes.data(), &notice, sizeof notice);
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes.data());
    }

    void Ping()
    {
        for (auto const& [window, managed] : m_managed) {
            xcb_client_message_event_t message {};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = window;
            message.type = m_protocols;
            message.data.data32[0] = m_ping;
            message.data.data32[1] = XCB_CURRENT_TIME;
            message.data.data32[2] = window;
            std::array<char, 32> bytes {};
            std::memcpy(bytes.data(), &message, sizeof message);
            xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, bytes.data());
        }
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen {};
    Extents m_extents;
    xcb_atom_t m_frameExtents {};
    xcb_atom_t m_protocols {};
    xcb_atom_t m_ping {};
    xcb_atom_t m_wmState {};
    std::uint32_t m_state { NormalState };
    std::map<xcb_window_t, Managed> m_managed;
};

int Number(char const* text)
{
    char* end = nullptr;
    long const value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0 || value > 1000)
        Fail(std::string("not an extent: ") + text);
    return static_cast<int>(value);
}

}

int main(int argc, char** argv)
{
    if (argc != 5)
        Fail("usage: frame_changing_wm LEFT RIGHT TOP BOTTOM");
    WindowManager manager({ Number(argv[1]), Number(argv[2]), Number(argv[3]), Number(argv[4]) });
    Say("ready");
    std::string pending;
    while (manager.HandleEvents()) {
        std::array<pollfd, 2> watched { { { manager.FileDescriptor(), POLLIN, 0 }, { STDIN_FILENO, POLLIN, 0 } } };
        if (poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[1].revents == 0)
            continue;
        std::array<char, 256> chunk {};
        ssize_t const got = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (got <= 0)
            return 0;
        pending.append(chunk.data(), static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            manager.Command(pending.substr(0, end));
    }
    return 0;
}
