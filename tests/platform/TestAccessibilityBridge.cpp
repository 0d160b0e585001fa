// What the program hands Qt of the buses before Qt starts, through sd-bus,
// from what the session bus address names: sockets of the test's own that
// refuse the handshake's first line, that take connections and stay silent
// as a stopped daemon's does, or that are not there at all.

#include "platform/accessibility/AccessibilityBridge.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using seven::PrepareAccessibilityBridge;
using seven::test::RowName;

namespace {

// A listening socket, by a path in a scratch folder or by an abstract name.
class ListeningSocket {
public:
    ListeningSocket(std::string const& name, bool abstract)
        : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
        auto const length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + (abstract ? 1 : 0));
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr const*>(&address), length) != 0 || listen(m_fd, 8) != 0)
            ADD_FAILURE() << "cannot listen on " << name << ": " << std::strerror(errno);
    }
    ~ListeningSocket() { close(m_fd); }
    ListeningSocket(ListeningSocket const&) = delete;
    ListeningSocket& operator=(ListeningSocket const&) = delete;

    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Answers the first client as dbus-daemon answers "AUTH" with no mechanism.
class AnsweringDaemon {
public:
    explicit AnsweringDaemon(ListeningSocket const& socket)
        : m_thread([fd = socket.Fd()] {
            pollfd waiting { fd, POLLIN, 0 };
            if (poll(&waiting, 1, 5000) != 1)
                return;
            int const client = accept(fd, nullptr, nullptr);
            char request[16];
            if (client >= 0 && recv(client, request, sizeof request, 0) > 0) {
                static constexpr char Reply[] = "REJECTED EXTERNAL\r\n";
                send(client, Reply, sizeof Reply - 1, MSG_NOSIGNAL);
            }
            close(client);
        })
    {
    }
    ~AnsweringDaemon() { m_thread.join(); }
    AnsweringDaemon(AnsweringDaemon const&) = delete;
    AnsweringDaemon& operator=(AnsweringDaemon const&) = delete;

private:
    std::thread m_thread;
};

std::optional<std::string> Variable(char const* name)
{
    char const* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetVariable(char const* name, std::optional<std::string> const& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

enum class Daemon {
    Answering,
    Silent,
    None,
};

struct BusCase {
    char const* name;
    Daemon daemon;
    bool abstract;
    // The address, with {} where the test's socket goes, {%} where it goes
    // with its last "-" escaped as "%2d", as an address may spell it.
    char const* address;
    // AT_SPI_BUS_ADDRESS as the user set it, if at all.
    char const* presetAccessibilityBus;
    // Whether the check has to wait out its half second: a socket that
    // takes the connection and stays silent.
    bool waitsItsTime;
};

using seven::test::PrintTo;

class AccessibilityBridge : public testing::TestWithParam<BusCase> {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/seven-bus-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        for (char const* name : Names)
            m_saved.push_back(Variable(name));
        unsetenv("AT_SPI_BUS_ADDRESS");
        unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < std::size(Names); ++i)
            SetVariable(Names[i], m_saved[i]);
        std::filesystem::remove_all(m_folder);
    }

    static constexpr char const* Names[] = { "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "AT_SPI_BUS_ADDRESS",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON" };
    std::string m_folder;
    std::vector<std::optional<std::string>> m_saved;
};

std::string Replaced(std::string text, std::string const& placeholder, std::string const& with)
{
    if (auto const at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), with);
    return text;
}

TEST_P(AccessibilityBridge, GivesQtNoBusThatFailsTheHandshake)
{
    BusCase const& bus = GetParam();
    std::string const name = bus.abstract ? "seven-test-bus-" + std::to_string(getpid()) : m_folder + "/bus-socket";
    std::optional<ListeningSocket> socket;
    std::optional<AnsweringDaemon> daemon;
    if (bus.daemon != Daemon::None)
        socket.emplace(name, bus.abstract);
    if (bus.daemon == Daemon::Answering)
        daemon.emplace(*socket);
    std::string escaped = name;
    escaped.replace(escaped.rfind('-'), 1, "%2d");
    SetVariable("DBUS_SESSION_BUS_ADDRESS", Replaced(Replaced(bus.address, "{%}", escaped), "{}", name));
    if (bus.presetAccessibilityBus)
        setenv("AT_SPI_BUS_ADDRESS", bus.presetAccessibilityBus, 1);

    auto const started = std::chrono::steady_clock::now();
    PrepareAccessibilityBridge();
    auto const took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);

    // None of these buses completes a handshake, so Qt is given none of
    // them: addresses that fail at once, and no bridge kept on.
    EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), std::optional<std::string>("none:"));
    EXPECT_EQ(Variable("AT_SPI_BUS_ADDRESS"), std::optional<std::string>("none:"));
    EXPECT_EQ(Variable("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), std::nullopt);
    // A silent bus is given its half second, and not much more: 100 ms over
    // it, where 320 runs on a loaded machine took 499 to 533 ms.
    if (bus.waitsItsTime) {
        EXPECT_GE(took.count(), 490);
        EXPECT_LE(took.count(), 600);
    } else {
        EXPECT_LT(took.count(), 490) << "no answer was waited for";
    }
}

// A real session bus of the test's own, a dbus-daemon on a socket of the
// folder, ended with the test.
class SessionBus {
public:
    explicit SessionBus(std::string const& folder)
    {
        std::string const command = "dbus-daemon --session --fork --print-address=1 --print-pid=1 --address=unix:path=" + folder + "/session-bus";
        FILE* printed = popen(command.c_str(), "r");
        if (!printed)
            return;
        char line[512];
        if (std::fgets(line, sizeof line, printed))
            m_address = std::string(line, std::strcspn(line, "\n"));
        if (std::fgets(line, sizeof line, printed))
            m_pid = static_cast<pid_t>(std::atol(line));
        pclose(printed);
    }
    // Gone before the folder is removed, for it removes its socket as it ends;
    // waited for 5 s at most. It is not the test's child, so it is asked
    // after rather than reaped.
    ~SessionBus()
    {
        if (m_pid <= 0 || kill(m_pid, SIGTERM) != 0)
            return;
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    SessionBus(SessionBus const&) = delete;
    SessionBus& operator=(SessionBus const&) = delete;

    std::string const& Address() const { return m_address; }

private:
    // Neither gone nor a zombie that its new parent has yet to reap.
    bool Running() const
    {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string fields;
        std::getline(stat, fields);
        auto const state = fields.rfind(") ");
        return state != std::string::npos && state + 2 < fields.size() && fields[state + 2] != 'Z';
    }

    std::string m_address;
    pid_t m_pid = 0;
};

TEST_F(AccessibilityBridge, GivesQtTheSessionBusThatTakesItIn)
{
    SessionBus const bus(m_folder);
    ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
    SetVariable("DBUS_SESSION_BUS_ADDRESS", bus.Address());

    auto const started = std::chrono::steady_clock::now();
    PrepareAccessibilityBridge();
    auto const took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);

    EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    // The bus runs no accessibility service, and none is started for the check.
    EXPECT_EQ(Variable("AT_SPI_BUS_ADDRESS"), std::optional<std::string>("none:"));
    EXPECT_LT(took.count(), 490) << "a bus that answers was waited on";
}

INSTANTIATE_TEST_SUITE_P(Buses, AccessibilityBridge,
    testing::Values(BusCase { "Rejecting", Daemon::Answering, false, "unix:path={},guid=0123456789abcdef0123456789abcdef", nullptr, false },
        BusCase { "RejectingAbstract", Daemon::Answering, true, "unix:abstract={}", nullptr, false },
        BusCase { "Silent", Daemon::Silent, false, "unix:path={},guid=0123456789abcdef0123456789abcdef", nullptr, true },
        BusCase { "SilentAbstract", Daemon::Silent, true, "unix:abstract={}", nullptr, true },
        // The escape is undone: the check reaches the silent socket, and waits.
        BusCase { "SilentEscaped", Daemon::Silent, false, "unix:guid=0123456789abcdef0123456789abcdef,path={%}", nullptr, true },
        BusCase { "SilentAfterAMissingOne", Daemon::Silent, false, "unix:path=/nonexistent/bus;unix:path={}", nullptr, true },
        BusCase { "SilentAfterARefusedTcpOne", Daemon::Silent, false, "tcp:host=127.0.0.1,port=9;unix:path={}", nullptr, true },
        BusCase { "Missing", Daemon::None, false, "unix:path={}", nullptr, false },
        // libdbus refuses a bad escape; the check joins nothing by a name
        // the address does not spell.
        BusCase { "BadEscape", Daemon::Silent, false, "unix:path={}%zz", nullptr, false },
        // A bus the user names is checked too: here nothing is there.
        BusCase { "NamedByTheUser", Daemon::Silent, false, "unix:path={}", "unix:path=/nonexistent/mine", true }),
    RowName());

}
