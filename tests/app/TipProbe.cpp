// Label1's tool-tip on the real program in a real X server: moves the pointer
// in steps and lets it rest, as a hand moves it, presses keys and the mouse
// button, and notes when windows of type _NET_WM_WINDOW_TYPE_TOOLTIP map and
// unmap, as the server reports it; then holds what it saw to the rules of
// tests/support/TipRules.h. It talks to the server with libxcb alone (and
// xdotool for the presses) and shares no code with the program under test.
//
//   tip_probe run WINDOW [RESTS]   runs every check; WINDOW is Form1's client
//                                  window, active; RESTS (3 unless given) is
//                                  how many more times the pointer leaves,
//                                  returns and rests until the tip has shown
//                                  and gone by itself, to see the spread of
//                                  both times, summed up in the last line;
//                                  exits 0 when every check passed, 1 when one
//                                  failed, 2 when it could not run
//   tip_probe move WINDOW X Y      warps the pointer to (X, Y) in WINDOW, prints
//                                  the real-time clock just before, in
//                                  microseconds (bash's EPOCHREALTIME without
//                                  its point), and ends once the server has
//                                  done it
//   tip_probe watch                prints "ready", then "shown ID TIME" and
//                                  "gone ID TIME" as tool-tips map and unmap,
//                                  on the same clock, for scripts of their own
//
// A rest is counted from just before the last move was sent: the program
// cannot hear of a move before it is made, so a program that keeps its time
// is never seen early, and one that shows the tip early is seen early by no
// less than the probe's own latency (well under a millisecond). Every wait
// reads the server's events as they come, so each is noted when it arrives.

#include "tests/support/TipRules.h"
#include "tests/support/XcbReplies.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace tip = seven::test::tip;

using seven::test::InternAtom;
using seven::test::Own;
using seven::test::Owned;

// How long the pointer stays off Label1 in a short leave, well within the tip's time.
constexpr double ShortLeaveTime = 500;

// The desktop in the test's session sets no colours, so the tool-tip colour is Qt's own.
constexpr std::uint32_t ToolTipBase = 0xFFFFDC;

[[noreturn]] void Fail(std::string const& message)
{
    std::fprintf(stderr, "tip_probe: %s\n", message.c_str());
    std::exit(2);
}

// Milliseconds on the monotonic clock.
double Now()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Microseconds on the real-time clock, as bash's EPOCHREALTIME without its point.
long long WallClock()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

struct TipEvent {
    bool shown;
    xcb_window_t window;
    double at;
    long long wallClock;
};

struct Geometry {
    int x;
    int y;
    int width;
    int height;
};

// The connection to the server, which notes every map and unmap of a tool-tip.
class Server {
public:
    Server()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            Fail("cannot open the display");
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_typeProperty = Atom("_NET_WM_WINDOW_TYPE");
        m_toolTipType = Atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
        std::uint32_t const mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_screen->root, XCB_CW_EVENT_MASK, &mask);
        Sync();
    }
    ~Server() { xcb_disconnect(m_connection); }
    Server(Server const&) = delete;
    Server& operator=(Server const&) = delete;

    // Warps the pointer to (x, y) in window; returns the moment just before.
    double Warp(xcb_window_t window, int x, int y)
    {
        double const before = Now();
        xcb_warp_pointer(m_connection, XCB_NONE, window, 0, 0, 0, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        Sync();
        return before;
    }

    // Reads the server's events for milliseconds.
    void Pump(double milliseconds)
    {
        double const until = Now() + milliseconds;
        while (true) {
            TakeQueuedEvents();
            double const left = until - Now();
            if (left <= 0)
                return;
            pollfd ready { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
            poll(&ready, 1, static_cast<int>(left) + 1);
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
                Take(Own(event));
            if (xcb_connection_has_error(m_connection))
                Fail("the connection to the display broke");
        }
    }

    // The first tip shown (or gone) later than since, waiting at most bound ms for it.
    std::optional<TipEvent> Await(bool shown, double since, double bound)
    {
        double const until = Now() + bound;
        while (true) {
            for (auto const& event : m_events) {
                if (event.shown == shown && event.at > since)
                    return event;
            }
            if (Now() >= until)
                return std::nullopt;
            Pump(std::min(5.0, until - Now()));
        }
    }

    bool TipIsUp() const { return !m_shown.empty(); }
    std::vector<TipEvent> const& Events() const { return m_events; }

    Geometry GeometryOf(xcb_window_t window) const
    {
        auto const box = Own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        auto const place = Own(xcb_translate_coordinates_reply(m_connection, xcb_translate_coordinates(m_connection, window, m_screen->root, 0, 0), nullptr));
        if (!box || !place)
            Fail("cannot read a window's geometry");
        return { place->dst_x, place->dst_y, box->width, box->height };
    }

    std::pair<int, int> Pointer() const
    {
        auto const pointer = Own(xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_screen->root), nullptr));
        if (!pointer)
            Fail("cannot read where the pointer is");
        return { pointer->root_x, pointer->root_y };
    }

    // How many pixels of the screen's box are of colour (0xRRGGBB).
    int CountColour(Geometry const& box, std::uint32_t colour) const
    {
        auto const image = Own(xcb_get_image_reply(m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root, static_cast<std::int16_t>(box.x), static_cast<std::int16_t>(box.y),
                static_cast<std::uint16_t>(box.width), static_cast<std::uint16_t>(box.height), ~0U),
            nullptr));
        if (!image || image->depth != 24 || xcb_get_setup(m_connection)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
            Fail("cannot read the screen's pixels as 32-bit words");
        auto const* pixels = reinterpret_cast<std::uint32_t const*>(xcb_get_image_data(image.get()));
        int const count = xcb_get_image_data_length(image.get()) / 4;
        return static_cast<int>(std::count_if(pixels, pixels + count, [colour](std::uint32_t pixel) { return (pixel & 0xFFFFFF) == colour; }));
    }

private:
    // Returns once the server has carried out every request sent before.
    void Sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_atom_t Atom(char const* name) const
    {
        xcb_atom_t const atom = InternAtom(m_connection, name);
        if (atom == XCB_ATOM_NONE)
            Fail(std::string("cannot intern ") + name);
        return atom;
    }

    void TakeQueuedEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection))
            Take(Own(event));
    }

    void Take(Owned<xcb_generic_event_t> const& event)
    {
        double const at = Now();
        long long const wallClock = WallClock();
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            xcb_window_t const window = reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
            if (IsToolTip(window)) {
                m_shown.insert(window);
                m_events.push_back({ true, window, at, wallClock });
            }
            break;
        }
        case XCB_UNMAP_NOTIFY:
            Gone(reinterpret_cast<xcb_unmap_notify_event_t*>(event.get())->window, at, wallClock);
            break;
        case XCB_DESTROY_NOTIFY:
            Gone(reinterpret_cast<xcb_destroy_notify_event_t*>(event.get())->window, at, wallClock);
            break;
        default:
            break;
        }
    }

    void Gone(xcb_window_t window, double at, long long wallClock)
    {
        if (m_shown.erase(window) != 0)
            m_events.push_back({ false, window, at, wallClock });
    }

    bool IsToolTip(xcb_window_t window) const
    {
        auto const reply = Own(xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, m_typeProperty, XCB_ATOM_ATOM, 0, 16), nullptr));
        if (!reply || reply->format != 32)
            return false;
        auto const* types = static_cast<xcb_atom_t const*>(xcb_get_property_value(reply.get()));
        int const count = xcb_get_property_value_length(reply.get()) / 4;
        return std::find(types, types + count, m_toolTipType) != types + count;
    }

    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen { nullptr };
    xcb_atom_t m_typeProperty { XCB_NONE };
    xcb_atom_t m_toolTipType { XCB_NONE };
    std::set<xcb_window_t> m_shown;
    std::vector<TipEvent> m_events;
};

// Runs xdotool with the arguments, reading the server's events meanwhile.
void Xdotool(Server& server, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
        Fail("cannot start xdotool");
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0)
        server.Pump(1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("xdotool " + arguments[1] + " failed");
}

// The pointer in Form1, moved as a hand moves it, and the checks of what the
// tip does meanwhile.
class Hand {
public:
    Hand(Server& server, xcb_window_t form)
        : m_server(server)
        , m_form(form)
    {
    }

    int Failures() const { return m_failures; }
    std::vector<double> const& RestTimes() const { return m_restTimes; }
    std::vector<double> const& StayTimes() const { return m_stayTimes; }

    // Moves the pointer to (x, y) in Form1's client area at once.
    void MoveTo(int x, int y)
    {
        m_movedAt = m_server.Warp(m_form, x, y);
        m_x = x;
        m_y = y;
    }

    // Moves the pointer to (x, y) in eight steps 20 ms apart; it rests from
    // just before the last.
    void Glide(int x, int y)
    {
        int const fromX = m_x;
        int const fromY = m_y;
        for (int step = 1; step <= 8; ++step) {
            if (step > 1)
                m_server.Pump(20);
            MoveTo(fromX + (x - fromX) * step / 8, fromY + (y - fromY) * step / 8);
        }
    }

    // Wanders inside Label1 for about a second, a few pixels every 120 ms.
    void WanderInLabel1()
    {
        for (int step = 1; step <= 8; ++step) {
            if (step > 1)
                m_server.Pump(120);
            MoveTo(430 + step * 4, 40 + step * 5);
        }
    }

    void Wait(double milliseconds) { m_server.Pump(milliseconds); }
    double MovedAt() const { return m_movedAt; }

    // Presses with xdotool (a key or "click 1"); returns the moment just before.
    double Press(std::vector<std::string> const& what)
    {
        double const before = Now();
        Xdotool(m_server, what);
        return before;
    }

    // The pointer has come to rest on Label1: the tip must show after its rest.
    void ExpectTipAfterRest(std::string const& what)
    {
        auto const shown = m_server.Await(true, m_movedAt, 3000);
        if (!shown)
            Abort(what + ": no tip within 3 s of resting on Label1");
        m_tip = *shown;
        double const rested = shown->at - m_movedAt;
        m_restTimes.push_back(rested);
        std::printf("%s: the tip showed %.1f ms after the pointer came to rest\n", what.c_str(), rested);
        if (!tip::ShownAfterRest.Holds(rested))
            Expect(what + ": the tip showed " + Ms(rested) + " ms after the pointer came to rest, outside " + Ms(tip::ShownAfterRest.from) + "-" + Ms(tip::ShownAfterRest.to) + " ms");
    }

    // The tip last shown goes by itself after its time, the pointer resting.
    void ExpectTipToGoByItself(std::string const& what)
    {
        auto const gone = m_server.Await(false, m_tip.at, tip::TipTime * 2);
        if (!gone) {
            Expect(what + ": the tip was still up " + Ms(tip::TipTime * 2) + " ms after it showed");
            ClearTip();
            return;
        }
        m_goneAt = gone->at;
        double const stayed = gone->at - m_tip.at;
        m_stayTimes.push_back(stayed);
        std::printf("%s: the tip went by itself %.1f ms after it showed\n", what.c_str(), stayed);
        if (!tip::StayedAsReported.Holds(stayed))
            Expect(what + ": the tip went " + Ms(stayed) + " ms after it showed, outside " + Ms(tip::StayedAsReported.from) + "-" + Ms(tip::StayedAsReported.to) + " ms");
    }

    // The tip last shown goes within bound ms of the moment since.
    void ExpectTipGoneAtOnce(std::string const& what, double since, double bound)
    {
        auto const gone = m_server.Await(false, m_tip.at, since + bound - Now());
        if (!gone || gone->at - since > bound) {
            Expect(what + ": the tip was still up " + Ms(bound) + " ms later (" + Ms(since - m_tip.at) + " ms after it showed)");
            ClearTip();
            return;
        }
        std::printf("%s %.1f ms after the tip showed; gone %.1f ms later\n", what.c_str(), since - m_tip.at, gone->at - since);
    }

    // No tip for LongRest after the moment since (the last move unless given).
    void ExpectNoTip(std::string const& what, std::optional<double> since = std::nullopt)
    {
        double const from = since.value_or(m_movedAt);
        if (auto const shown = m_server.Await(true, from, from + tip::LongRest - Now())) {
            Expect(what + ": a tip showed " + Ms(shown->at - from) + " ms after the pointer came to rest");
            m_tip = *shown;
            ClearTip();
        }
    }

    // Off Label1 to bare window, and back to rest there until the tip shows.
    void ReturnToLabel1(std::string const& what)
    {
        LeaveLabel1();
        Glide(450, 60);
        ExpectTipAfterRest(what);
    }

    void LeaveLabel1()
    {
        Glide(380, 60);
        ClearTip();
    }

    TipEvent const& Tip() const { return m_tip; }
    double GoneAt() const { return m_goneAt; }

    // Stops at a failure that leaves nothing more worth checking.
    [[noreturn]] void Abort(std::string const& message) const
    {
        std::fprintf(stderr, "FAILED: %s\n", message.c_str());
        std::exit(1);
    }

    void Expect(std::string const& failure)
    {
        std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
        ++m_failures;
    }

    static std::string Ms(double milliseconds)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", milliseconds);
        return text;
    }

private:
    // A tip left up by a failed check goes by itself before the next case starts.
    void ClearTip()
    {
        if (m_server.TipIsUp() && !m_server.Await(false, m_tip.at, 4000))
            Abort("the tip did not go by itself");
    }

    Server& m_server;
    xcb_window_t m_form;
    int m_x { 0 };
    int m_y { 0 };
    double m_movedAt { 0 };
    TipEvent m_tip {};
    double m_goneAt { 0 };
    int m_failures { 0 };
    std::vector<double> m_restTimes;
    std::vector<double> m_stayTimes;
};

long Number(char const* text, char const* what)
{
    char* end = nullptr;
    errno = 0;
    long const value = std::strtol(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || value < 0)
        Fail(std::string("not a number for ") + what + ": \"" + text + "\"");
    return value;
}

// No tip on controls without a hint, however long the pointer rests there.
void NoTipElsewhere(Hand& hand)
{
    hand.Glide(611, 56);
    hand.ExpectNoTip("resting on Label2");
    hand.Glide(120, 88);
    hand.ExpectNoTip("resting on Button1");
    std::printf("no tip on Label2 or Button1 after %.0f ms of rest on each\n", tip::LongRest);
}

// Where the tip lies and what colour it is.
void TipPlaceAndColour(Server& server, Hand& hand)
{
    if (!server.TipIsUp())
        hand.Abort("the tip went before it could be measured");
    Geometry const box = server.GeometryOf(hand.Tip().window);
    auto const [x, y] = server.Pointer();
    std::printf("tip %dx%d at (%d, %d); pointer at (%d, %d)\n", box.width, box.height, box.x, box.y, x, y);
    if (!(box.y > y && box.y <= y + tip::BelowPointerAtMost && box.x >= x && box.x <= x + tip::RightOfPointerAtMost))
        hand.Expect("the tip at (" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") is not just below the pointer");
    // The tip is mapped before it is painted: it is given a second to be.
    int base = 0;
    for (double const until = Now() + 1000; base * 2 <= box.width * box.height && Now() < until; hand.Wait(20))
        base = server.CountColour(box, ToolTipBase);
    if (base * 2 <= box.width * box.height)
        hand.Expect("only " + std::to_string(base) + " of the tip's " + std::to_string(box.width * box.height) + " pixels are the tool-tip colour");
}

// A key or a mouse press while the tip is up: gone at once, and not back
// while the pointer stays.
void PressWhileUp(Hand& hand, std::string const& what, std::vector<std::string> const& press)
{
    hand.ReturnToLabel1("back on Label1 for a " + what);
    double const pressedAt = hand.Press(press);
    hand.ExpectTipGoneAtOnce(what, pressedAt, tip::AtOnceAfterXdotool);
    hand.Glide(440, 70);
    hand.ExpectNoTip("resting on Label1 after the " + what + ", without leaving");
}

// A mouse press on Label1 halfway through the rest: the tip that was due
// does not come; after leaving and returning it does.
void PressDuringRest(Hand& hand)
{
    hand.LeaveLabel1();
    hand.Glide(450, 60);
    double const restFrom = hand.MovedAt();
    hand.Wait(tip::RestDelay / 2);
    double const pressedAt = hand.Press({ "click", "1" });
    if (pressedAt - restFrom >= tip::RestDelay)
        hand.Abort("the press came " + Hand::Ms(pressedAt - restFrom) + " ms into the rest, not within it");
    hand.ExpectNoTip("resting on Label1 after a mouse press " + Hand::Ms(pressedAt - restFrom) + " ms into the rest", restFrom);
    std::printf("no tip after a mouse press %.1f ms into the rest\n", pressedAt - restFrom);
    hand.ReturnToLabel1("back on Label1 after the press during the rest");
}

// A short leave while the tip is up: it goes, and after the return it waits
// for the pointer to rest again.
void ShortLeave(Hand& hand)
{
    hand.ReturnToLabel1("back on Label1 for a short leave");
    // Up to Label1's left edge, then one step off it, as the moment of leaving.
    hand.Glide(412, 60);
    hand.MoveTo(396, 60);
    double const leftAt = hand.MovedAt();
    double const shownAt = hand.Tip().at;
    hand.ExpectTipGoneAtOnce("the pointer off Label1", leftAt, tip::AtOnce);
    hand.Wait(leftAt + ShortLeaveTime - Now());
    hand.Glide(450, 60);
    std::printf("back on Label1 %.1f ms after leaving, %.1f ms after the last tip showed\n", hand.MovedAt() - leftAt, hand.MovedAt() - shownAt);
    hand.ExpectTipAfterRest("after a short leave");
}

// Down onto the tip itself, staying inside Label1: the pointer has not left
// the label, so the tip stays its time, and no new tip follows it.
void GlideOntoTheTip(Server& server, Hand& hand, xcb_window_t form)
{
    hand.ReturnToLabel1("back on Label1 to glide onto the tip");
    Geometry const formBox = server.GeometryOf(form);
    Geometry const tipBox = server.GeometryOf(hand.Tip().window);
    int const onTipX = tipBox.x - formBox.x + 6;
    int const onTipY = tipBox.y - formBox.y + tipBox.height / 2;
    if (!tip::Label1.Contains(onTipX, onTipY))
        hand.Abort("the tip has no part inside Label1 to glide onto");
    hand.Glide(onTipX, onTipY);
    auto const [x, y] = server.Pointer();
    if (!(x >= tipBox.x && x < tipBox.x + tipBox.width && y >= tipBox.y && y < tipBox.y + tipBox.height))
        hand.Abort("the pointer did not reach the tip");
    std::printf("the pointer on the tip at (%d, %d) in Form1, inside Label1\n", onTipX, onTipY);
    hand.ExpectTipToGoByItself("with the pointer on the tip");
    hand.ExpectNoTip("resting on the tip's place inside Label1 after it went", hand.GoneAt());
    hand.ReturnToLabel1("back on Label1 after leaving it from the tip's place");
}

std::string Spread(std::vector<double> times)
{
    if (times.empty())
        return "nothing";
    auto const [shortest, longest] = std::minmax_element(times.begin(), times.end());
    return Hand::Ms(*shortest) + "-" + Hand::Ms(*longest) + " ms over " + std::to_string(times.size()) + " times";
}

int Run(xcb_window_t form, long rests)
{
    Server server;
    Hand hand(server, form);
    hand.MoveTo(300, 200);
    NoTipElsewhere(hand);

    // The rest counts from the last move, not from entering Label1.
    hand.Glide(430, 40);
    hand.WanderInLabel1();
    hand.ExpectTipAfterRest("after wandering over Label1");
    TipPlaceAndColour(server, hand);

    // By itself, after its time; and not again while the pointer stays.
    hand.ExpectTipToGoByItself("after wandering over Label1");
    hand.Glide(440, 70);
    hand.ExpectNoTip("resting on Label1 again after the time-out, without leaving");

    for (long round = 1; round <= rests; ++round) {
        hand.ReturnToLabel1("rest " + std::to_string(round));
        hand.ExpectTipToGoByItself("rest " + std::to_string(round));
    }

    PressWhileUp(hand, "key press", { "key", "a" });
    PressWhileUp(hand, "mouse press", { "click", "1" });
    PressDuringRest(hand);
    ShortLeave(hand);
    GlideOntoTheTip(server, hand, form);
    hand.LeaveLabel1();

    std::printf("the tip showed %s after the pointer came to rest; stayed %s\n", Spread(hand.RestTimes()).c_str(), Spread(hand.StayTimes()).c_str());
    if (hand.Failures() > 0) {
        std::fprintf(stderr, "%d tool-tip check(s) failed\n", hand.Failures());
        return 1;
    }
    std::printf("all tool-tip checks passed\n");
    return 0;
}

// Warps the pointer, prints the real-time clock just before, and ends once
// the server has done it.
int Move(char const* window, char const* x, char const* y)
{
    Server server;
    long long const before = WallClock();
    server.Warp(static_cast<xcb_window_t>(Number(window, "WINDOW")), static_cast<int>(Number(x, "X")), static_cast<int>(Number(y, "Y")));
    std::printf("%lld\n", before);
    return 0;
}

// Prints "ready", then each tip shown or gone with the real-time clock as
// the server reports it, until the display goes.
int Watch()
{
    Server server;
    std::printf("ready\n");
    for (std::size_t told = 0;; server.Pump(1000)) {
        for (; told < server.Events().size(); ++told) {
            TipEvent const& event = server.Events()[told];
            std::printf("%s 0x%x %lld\n", event.shown ? "shown" : "gone", event.window, event.wallClock);
        }
    }
}

}

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "run") == 0)
        return Run(static_cast<xcb_window_t>(Number(argv[2], "WINDOW")), argc == 4 ? Number(argv[3], "RESTS") : 3);
    if (argc == 5 && std::strcmp(argv[1], "move") == 0)
        return Move(argv[2], argv[3], argv[4]);
    if (argc == 2 && std::strcmp(argv[1], "watch") == 0)
        return Watch();
    std::fprintf(stderr, "usage: tip_probe run WINDOW [RESTS] | tip_probe move WINDOW X Y | tip_probe watch\n");
    return 2;
}
