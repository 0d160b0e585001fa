// Whether a Wayland compositor answers, against compositors of the test's
// own on Unix sockets: one that answers the round trip (at once or late),
// one whose backlog is full until it takes its connections within the
// bound, one whose answer is no Wayland message, one that never accepts,
// one that hangs up, none at all; and connections handed over in
// WAYLAND_SOCKET.

#include "platform/display/WaylandDisplayCheck.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace seven;
using namespace std::chrono_literals;
using seven::test::RowName;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds Bound = 400ms;
// How late past the bound a check may end, on a loaded machine.
constexpr std::chrono::milliseconds Margin = 300ms;

enum class Behaviour {
    Answers,
    AnswersLate,
    // Its backlog full of connections it has not taken yet, it takes them
    // within the bound and answers.
    BusyAtFirst,
    // Answers with a header whose size is shorter than a header: no Wayland
    // server at all.
    AnswersMalformed,
    NeverAccepts,
    HangsUp
};

// libwayland's server takes a client's new ids only in sequence from 2, and
// ends a connection that skips one.
constexpr std::uint32_t FirstNewId = 2;

// A compositor at a socket path: wl_display's sync (object 1, opcode 0, new
// id) is answered with the callback's done (its object, opcode 0, a serial)
// and wl_display's delete_id, each word in the machine's byte order.
class FakeCompositor final {
public:
    FakeCompositor(std::string const& path, Behaviour behaviour)
        : m_listening(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << path;
        EXPECT_EQ(listen(m_listening, behaviour == Behaviour::BusyAtFirst ? 0 : 8), 0);
        if (behaviour == Behaviour::BusyAtFirst)
            FillBacklog(address);
        if (behaviour != Behaviour::NeverAccepts)
            m_serving = std::thread([this, behaviour] { Serve(behaviour); });
    }
    ~FakeCompositor()
    {
        shutdown(m_listening, SHUT_RDWR);
        if (m_serving.joinable())
            m_serving.join();
        close(m_listening);
    }
    FakeCompositor(FakeCompositor const&) = delete;
    FakeCompositor& operator=(FakeCompositor const&) = delete;

private:
    // Connects until the backlog lets no more in: a client that connects then
    // is refused for now (EAGAIN).
    void FillBacklog(sockaddr_un const& address)
    {
        for (int tries = 0; tries < 64; ++tries) {
            int const waiting = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (connect(waiting, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) != 0) {
                EXPECT_EQ(errno, EAGAIN);
                close(waiting);
                return;
            }
            m_waiting.push_back(waiting);
        }
        ADD_FAILURE() << "the backlog never filled";
    }

    void Serve(Behaviour behaviour)
    {
        if (behaviour == Behaviour::BusyAtFirst) {
            std::this_thread::sleep_for(Bound / 2);
            // The waiting connections, first in the backlog, are taken and let go.
            for (int const waiting : m_waiting) {
                close(waiting);
                close(accept(m_listening, nullptr, nullptr));
            }
        }
        int const client = accept(m_listening, nullptr, nullptr);
        if (client < 0)
            return;
        std::array<std::uint32_t, 3> request {};
        if (behaviour != Behaviour::HangsUp && read(client, request.data(), sizeof(request)) == sizeof(request)
            && request[0] == 1 && request[1] == ((12u << 16) | 0) && request[2] == FirstNewId) {
            if (behaviour == Behaviour::AnswersLate)
                std::this_thread::sleep_for(Bound / 2);
            std::uint32_t const doneSize = behaviour == Behaviour::AnswersMalformed ? 4 : 12;
            std::array<std::uint32_t, 6> const answer { request[2], (doneSize << 16) | 0, 7, 1, (12u << 16) | 1, request[2] };
            EXPECT_EQ(write(client, answer.data(), sizeof(answer)), static_cast<ssize_t>(sizeof(answer)));
            char end = 0;
            while (read(client, &end, 1) > 0) { }
        }
        close(client);
    }

    int m_listening;
    std::vector<int> m_waiting;
    std::thread m_serving;
};

class WaylandCheck : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("wayland-check-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
        setenv("WAYLAND_DISPLAY", "wayland-test", 1);
        unsetenv("WAYLAND_SOCKET");
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_folder);
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("WAYLAND_SOCKET");
    }
    std::string Named() const { return (m_folder / "wayland-test").string(); }

    std::filesystem::path m_folder;
};

struct CompositorCase {
    char const* name;
    Behaviour behaviour;
    bool opens;
    // Whether the check waits out its whole bound.
    bool waitsTheBound;
};

class Compositors : public WaylandCheck, public testing::WithParamInterface<CompositorCase> { };

TEST_P(Compositors, OpensWhenTheRoundTripIsAnsweredWithinTheBound)
{
    FakeCompositor const compositor(Named(), GetParam().behaviour);
    auto const started = Clock::now();
    bool const opens = WaylandDisplayCheck::Opens(Bound);
    auto const took = Clock::now() - started;

    EXPECT_EQ(opens, GetParam().opens);
    if (GetParam().waitsTheBound) {
        EXPECT_GE(took, Bound) << "gave up before its bound";
    }
    EXPECT_LT(took, Bound + Margin) << "waited past its bound";
}

INSTANTIATE_TEST_SUITE_P(Behaviours, Compositors,
    testing::Values(CompositorCase { "Answers", Behaviour::Answers, true, false },
        CompositorCase { "AnswersWithinTheBound", Behaviour::AnswersLate, true, false },
        CompositorCase { "TakesTheConnectionWithinTheBound", Behaviour::BusyAtFirst, true, false },
        CompositorCase { "AnswersMalformed", Behaviour::AnswersMalformed, false, false },
        CompositorCase { "NeverAccepts", Behaviour::NeverAccepts, false, true },
        CompositorCase { "HangsUp", Behaviour::HangsUp, false, false }),
    RowName());

TEST_F(WaylandCheck, FollowsLibwaylandsNamingOfTheSocket)
{
    EXPECT_EQ(WaylandDisplayCheck::SocketPath(), Named());
    setenv("WAYLAND_DISPLAY", "/elsewhere/socket", 1);
    EXPECT_EQ(WaylandDisplayCheck::SocketPath(), "/elsewhere/socket");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(WaylandDisplayCheck::SocketPath(), (m_folder / "wayland-0").string());
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(WaylandDisplayCheck::SocketPath(), "") << "a relative name needs the runtime folder";
    EXPECT_STREQ(WaylandDisplayCheck::NamingVariable(), "WAYLAND_DISPLAY");
}

TEST_F(WaylandCheck, AnAbsoluteNameNeedsNoRuntimeFolder)
{
    FakeCompositor const compositor(Named(), Behaviour::Answers);
    setenv("WAYLAND_DISPLAY", Named().c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(WaylandDisplayCheck::Opens(Bound));
}

TEST_F(WaylandCheck, NoCompositorAtTheSocketDoesNotOpen)
{
    EXPECT_FALSE(WaylandDisplayCheck::Opens(Bound));
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(WaylandDisplayCheck::Opens(Bound));
}

// A name longer than a socket address holds is refused, not cut short.
TEST_F(WaylandCheck, ANameTooLongForASocketAddressDoesNotOpen)
{
    setenv("WAYLAND_DISPLAY", ("/" + std::string(4096, 'w')).c_str(), 1);
    EXPECT_FALSE(WaylandDisplayCheck::Opens(Bound));
}

TEST_F(WaylandCheck, AHandedOverConnectionOpensWhileItsPeerIsThereAndIsNotWrittenTo)
{
    // The named compositor would answer, but the handed-over connection wins.
    FakeCompositor const compositor(Named(), Behaviour::Answers);
    std::array<int, 2> pair {};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.data()), 0);
    // A number of two digits, which libwayland reads in base ten.
    int const qtsEnd = fcntl(pair[0], F_DUPFD_CLOEXEC, 20);
    close(pair[0]);
    setenv("WAYLAND_SOCKET", std::to_string(qtsEnd).c_str(), 1);
    EXPECT_STREQ(WaylandDisplayCheck::NamingVariable(), "WAYLAND_SOCKET");
    EXPECT_TRUE(WaylandDisplayCheck::Opens(Bound)) << "WAYLAND_SOCKET=" << qtsEnd;
    char sent = 0;
    EXPECT_EQ(recv(pair[1], &sent, 1, MSG_DONTWAIT), -1) << "the check wrote on Qt's connection";
    close(pair[1]);
    EXPECT_FALSE(WaylandDisplayCheck::Opens(Bound)) << "its peer has hung up";
    close(qtsEnd);
    EXPECT_FALSE(WaylandDisplayCheck::Opens(Bound)) << "no such descriptor";
}

// What libwayland does not take as a descriptor's number, even where the
// number it starts with is a connected socket's.
TEST_F(WaylandCheck, AHandedOverValueThatIsNoSocketDoesNotOpen)
{
    int const file = open("/dev/null", O_RDONLY | O_CLOEXEC);
    std::array<int, 2> pair {};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.data()), 0);
    std::string const connected = std::to_string(pair[0]);
    for (std::string const& value : { std::to_string(file), connected + "x", connected + " ", std::string(""), std::string("-1") }) {
        setenv("WAYLAND_SOCKET", value.c_str(), 1);
        EXPECT_FALSE(WaylandDisplayCheck::Opens(Bound)) << "WAYLAND_SOCKET=\"" << value << '"';
    }
    close(pair[0]);
    close(pair[1]);
    close(file);
}

}
