/*
 * Tests whether a Wayland compositor answers, using plain sockets and no Wayland library. A
 * descriptor named in WAYLAND_SOCKET is only inspected; otherwise the code connects to the socket
 * path, sends one sync request and waits for its done event. One deadline, fixed at the start, is
 * shared by connecting and waiting. The socket is non-blocking, which leaves the waiting to the
 * sleep and poll calls. A failure at any step counts as a display that does not open.
 */
#include "platform/display/WaylandDisplayCheck.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace seven {

namespace {

using Clock = std::chrono::steady_clock;

// The wire protocol's header: the object's id, then the message's size in
// bytes (header included) in the high 16 bits and its opcode in the low ones,
// each a 32-bit word in the machine's byte order.
constexpr std::uint32_t DisplayObject = 1;
// The id the client picks for its callback; 1 is the display, so 2 is the first one free.
constexpr std::uint32_t SyncCallback = 2;
constexpr std::uint32_t SyncOpcode = 0;
constexpr std::uint32_t DoneOpcode = 0;
constexpr std::size_t HeaderSize = 8;

class Socket final {
public:
    Socket()
        : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
    }
    ~Socket()
    {
        if (m_fd != -1)
            close(m_fd);
    }
    Socket(Socket const&) = delete;
    Socket& operator=(Socket const&) = delete;

    int Fd() const { return m_fd; }

private:
    int m_fd;
};

int MillisecondsUntil(Clock::time_point deadline)
{
    // Rounds up, so that a last 0.4 ms waits 1 ms instead of giving up early. The result is never
    // negative, because poll would then wait without end.
    auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool Connect(Socket const& socket, std::string const& path, Clock::time_point deadline)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path that fills sun_path would leave no room for the ending zero, which the zeroed address
    // otherwise supplies.
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    for (;;) {
        if (connect(socket.Fd(), reinterpret_cast<sockaddr const*>(&address), sizeof(address)) == 0)
            return true;
        // A compositor that accepts nobody fills its backlog, and a
        // connection to it is refused for now rather than made.
        if (errno != EAGAIN && errno != EINTR)
            return false;
        if (MillisecondsUntil(deadline) == 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool SendSync(Socket const& socket)
{
    // The size 12 is the 8-byte header plus the 4-byte callback id.
    std::array<std::uint32_t, 3> const sync { DisplayObject, (12u << 16) | SyncOpcode, SyncCallback };
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which by default
    // ends the process. A short send counts as failure.
    return send(socket.Fd(), sync.data(), sizeof(sync), MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof(sync));
}

// Whether the messages read so far hold the sync's answer (the callback's
// "done"); empty while a message is still incomplete.
std::optional<bool> HoldsDone(std::vector<unsigned char>& received)
{
    while (received.size() >= HeaderSize) {
        std::array<std::uint32_t, 2> header {};
        std::memcpy(header.data(), received.data(), HeaderSize);
        std::size_t const size = header[1] >> 16;
        // A size below the header's own is malformed, and a size of 0 would erase nothing and loop
        // for ever.
        if (size < HeaderSize)
            return false;
        // The header alone decides, even before the body is complete. Other messages are skipped
        // whole once all their bytes have come.
        if (header[0] == SyncCallback && (header[1] & 0xffff) == DoneOpcode)
            return true;
        if (received.size() < size)
            return std::nullopt;
        received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(size));
    }
    return std::nullopt;
}

bool AwaitDone(Socket const& socket, Clock::time_point deadline)
{
    std::vector<unsigned char> received;
    for (;;) {
        pollfd readable { socket.Fd(), POLLIN, 0 };
        int const ready = poll(&readable, 1, MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        std::array<unsigned char, 512> chunk {};
        ssize_t const count = recv(socket.Fd(), chunk.data(), chunk.size(), 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // A count of 0 means that the compositor closed the connection.
        if (count <= 0)
            return false;
        received.insert(received.end(), chunk.begin(), chunk.begin() + count);
        if (auto const done = HoldsDone(received))
            return *done;
    }
}

bool AnswersRoundTrip(std::string const& path, std::chrono::milliseconds bound)
{
    auto const deadline = Clock::now() + bound;
    Socket const socket;
    return socket.Fd() != -1 && Connect(socket, path, deadline) && SendSync(socket) && AwaitDone(socket, deadline);
}

bool IsConnectedSocket(char const* number)
{
    char* end = nullptr;
    errno = 0;
    long const fd = std::strtol(number, &end, 10);
    // Refuses an empty string, trailing text such as "5x", negative numbers and what would not fit
    // an int.
    if (errno != 0 || end == number || *end != '\0' || fd < 0 || fd > 0x7fffffff)
        return false;
    int type = 0;
    socklen_t length = sizeof(type);
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &length) != 0)
        return false;
    // Looks for a hang-up without waiting, and reads and sends nothing, so the stream stays
    // untouched for the client that takes it over. A result of 0 means that no hang-up or error is
    // pending.
    pollfd hungUp { static_cast<int>(fd), POLLRDHUP, 0 };
    return poll(&hungUp, 1, 0) == 0;
}

}

bool WaylandDisplayCheck::Opens(std::chrono::milliseconds bound)
{
    if (char const* handedOver = std::getenv("WAYLAND_SOCKET"))
        return IsConnectedSocket(handedOver);
    return AnswersRoundTrip(SocketPath(), bound);
}

char const* WaylandDisplayCheck::NamingVariable()
{
    return std::getenv("WAYLAND_SOCKET") ? "WAYLAND_SOCKET" : "WAYLAND_DISPLAY";
}

std::string WaylandDisplayCheck::SocketPath()
{
    char const* name = std::getenv("WAYLAND_DISPLAY");
    if (!name)
        name = "wayland-0";
    if (name[0] == '/')
        return name;
    char const* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The empty path makes Connect fail, so the display counts as not open.
    if (!runtime)
        return {};
    return std::string(runtime) + '/' + name;
}

}
