#include "platform/AccessibilityBridge.h"

#include <QByteArray>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace seven {

namespace {

using Clock = std::chrono::steady_clock;

// A running bus answers in well under a millisecond; one that has not
// answered in this time is taken for frozen.
constexpr std::chrono::milliseconds AnswerTime { 500 };

// No D-Bus transport has this name, so a connection to it fails at once.
constexpr char const* NoBus = "none:";

enum class BusState {
    Answers,
    // Nothing listens there: D-Bus fails at once too, and Qt goes on.
    Refuses,
    Silent,
    // An address of a kind not checked here (TCP, a launcher): left to Qt.
    Unchecked,
};

// The parts of a list between its separators, empty ones included.
std::vector<std::string_view> Split(std::string_view list, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t const end = list.find(separator);
        parts.push_back(list.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        list.remove_prefix(end + 1);
    }
}

// A value in a D-Bus address, with its %XX escapes undone.
std::string Unescaped(std::string_view value)
{
    return QByteArray::fromPercentEncoding(QByteArray(value.data(), static_cast<qsizetype>(value.size()))).toStdString();
}

// The socket of one "unix:path=..." or "unix:abstract=..." address.
std::optional<sockaddr_un> UnixSocketOf(std::string_view address)
{
    constexpr std::string_view transport = "unix:";
    if (address.substr(0, transport.size()) != transport)
        return std::nullopt;
    for (std::string_view const pair : Split(address.substr(transport.size()), ',')) {
        std::size_t const equals = pair.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view const key = pair.substr(0, equals);
        bool const abstract = key == "abstract";
        if (key != "path" && !abstract)
            continue;
        auto const path = Unescaped(pair.substr(equals + 1));
        sockaddr_un socketAddress {};
        socketAddress.sun_family = AF_UNIX;
        // An abstract name starts with a nul byte where a path has its first letter.
        std::size_t const offset = abstract ? 1 : 0;
        if (path.empty() || path.size() + offset >= sizeof socketAddress.sun_path)
            return std::nullopt;
        std::memcpy(socketAddress.sun_path + offset, path.data(), path.size());
        return socketAddress;
    }
    return std::nullopt;
}

socklen_t LengthOf(sockaddr_un const& address)
{
    // An abstract name is as long as it is, nul bytes and all; a path ends at its nul.
    std::size_t const name = address.sun_path[0] ? std::strlen(address.sun_path) : 1 + std::strlen(address.sun_path + 1);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name);
}

bool ReadyBy(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd waiting { fd, events, 0 };
        int const ready = poll(&waiting, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Whether the bus daemon on this socket answers the start of a handshake: a
// nul byte and AUTH with no mechanism, to which a daemon replies with the
// mechanisms it takes. Connecting alone proves nothing: the kernel queues
// connections to a stopped daemon's socket.
BusState Probe(sockaddr_un const& address, Clock::time_point deadline)
{
    int const fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return BusState::Unchecked;
    BusState state = BusState::Silent;
    if (connect(fd, reinterpret_cast<sockaddr const*>(&address), LengthOf(address)) != 0 && errno != EAGAIN && errno != EINPROGRESS) {
        state = BusState::Refuses;
    } else if (ReadyBy(fd, POLLOUT, deadline)) {
        static constexpr char Hello[] = "\0AUTH\r\n";
        if (send(fd, Hello, sizeof Hello - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof Hello - 1) && ReadyBy(fd, POLLIN, deadline)) {
            char reply[64];
            state = recv(fd, reply, sizeof reply, 0) > 0 ? BusState::Answers : BusState::Refuses;
        }
    }
    close(fd);
    return state;
}

// The session bus as D-Bus would find it: the first address of the list
// that takes a connection.
BusState SessionBusState()
{
    std::string addresses;
    if (char const* variable = std::getenv("DBUS_SESSION_BUS_ADDRESS"); variable && *variable)
        addresses = variable;
    else if (char const* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        addresses = std::string("unix:path=") + runtime + "/bus";
    auto const deadline = Clock::now() + AnswerTime;
    for (std::string_view const address : Split(addresses, ';')) {
        if (address.empty())
            continue;
        auto const socketAddress = UnixSocketOf(address);
        if (!socketAddress)
            return BusState::Unchecked;
        BusState const state = Probe(*socketAddress, deadline);
        if (state != BusState::Refuses)
            return state;
    }
    return BusState::Refuses;
}

}

void PrepareAccessibilityBridge()
{
    // A bus named by hand is the user's choice.
    if (std::getenv("AT_SPI_BUS_ADDRESS"))
        return;
    if (SessionBusState() == BusState::Silent) {
        setenv("AT_SPI_BUS_ADDRESS", NoBus, 1);
        return;
    }
    // Set to anything, even empty, this keeps the bridge on; a value of the
    // user's stays.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
}

}
