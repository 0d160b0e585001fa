// The check made before Qt starts: whether any platform Qt will try can be
// opened. A listening Unix socket stands in for a Wayland compositor (the
// check only connects); an X display number with no server stands for a
// missing X server. Reachable X displays are the end-to-end scripts' part.

#include "platform/TDisplayCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace seven;

namespace {

// A directory of its own for the sockets, removed at the end.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "display-check-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer;
        // afterwards pattern holds the name of the directory it made.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    // Takes the socket files along with the directory: closing a bound Unix socket leaves its file
    // behind.
    ~ScratchDirectory() { std::filesystem::remove_all(m_path); }
    ScratchDirectory(ScratchDirectory const&) = delete;
    ScratchDirectory& operator=(ScratchDirectory const&) = delete;

    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// A Unix socket that accepts connections, as a compositor's does.
class ListeningSocket {
public:
    explicit ListeningSocket(std::string const& path)
        : m_socket(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // Copying one byte less than the field holds, into a zeroed struct, keeps sun_path
        // terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // bind makes the socket's file and listen lets clients in. Nothing calls accept: the
        // kernel completes a connect as long as the backlog has room, which is all the check
        // needs.
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr const*>(&address), sizeof address) != 0
            || ::listen(m_socket, 4) != 0)
            throw std::runtime_error("cannot listen on " + path);
    }
    ~ListeningSocket() { ::close(m_socket); }
    ListeningSocket(ListeningSocket const&) = delete;
    ListeningSocket& operator=(ListeningSocket const&) = delete;

private:
    int m_socket;
};

// No X server listens on this display number.
constexpr char const* AbsentX = ":65531";

struct CheckCase {
    char const* name;
    // "$dir" in a value stands for the scratch directory.
    TDisplayCheck::Environment environment;
    // Sockets made in the scratch directory before the check.
    std::vector<std::string> listening;
    // Empty when a display opens.
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in CheckCase's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(CheckCase const& check, std::ostream* out)
{
    *out << check.name;
}

// Replaces the first "$dir" only, 4 being its length: with directory "/tmp/d", "$dir/compositor"
// becomes "/tmp/d/compositor". An unset value stays unset and an empty one stays empty, so cases
// can tell the two apart.
std::optional<std::string> InDirectory(std::optional<std::string> value, std::string const& directory)
{
    if (value)
        if (auto const at = value->find("$dir"); at != std::string::npos)
            value->replace(at, 4, directory);
    return value;
}

// GoogleTest makes a new fixture for each case, so each gets an empty directory and no case sees
// another's sockets.
class DisplayCheck : public testing::TestWithParam<CheckCase> {
protected:
    ScratchDirectory directory;
};

TEST_P(DisplayCheck, OpensWhenQtCouldAndOtherwiseSaysWhatWasTried)
{
    // A copy, because the parameter is const and its "$dir" has yet to be filled in.
    auto environment = GetParam().environment;
    // The loop goes over pointers so that each result is written back into the copy's own field.
    for (auto* value : { &environment.platform, &environment.display, &environment.waylandDisplay,
             &environment.waylandSocket, &environment.runtimeDirectory, &environment.sessionType })
        *value = InDirectory(*value, directory.Path());
    // Held by pointer because a ListeningSocket can be neither copied nor moved. They must outlive
    // the call to WhyNoneOpens, and as locals they are closed before the fixture removes the
    // directory.
    std::vector<std::unique_ptr<ListeningSocket>> sockets;
    for (auto const& name : GetParam().listening)
        sockets.push_back(std::make_unique<ListeningSocket>(directory.Path() + "/" + name));

    auto const reason = TDisplayCheck::WhyNoneOpens(environment);

    std::string expected = GetParam().reason;
    if (auto const at = expected.find("$dir"); at != std::string::npos)
        expected.replace(at, 4, directory.Path());
    // No reason means that a display opens, which value_or turns into the empty string such cases
    // expect.
    EXPECT_EQ(reason.value_or(""), expected);
}

using Environment = TDisplayCheck::Environment;

// Cases differ in few settings so that a failure points at one rule. CompositorInRuntimeDirectory
// and OtherSessionTypeIsX both have wayland-0 listening, and only the session type decides whether
// it counts. In CompositorGone wayland-0 listens too, but wayland-7 is asked for, so the default
// must not stand in for it. In PlatformListAllFail the reasons follow the list's order, and
// ":nograb" is not part of the platform's name. The case names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Environments, DisplayCheck,
    testing::Values(
        CheckCase { "Offscreen", Environment { .platform = "offscreen" }, {}, "" },
        CheckCase { "VncWithOptions", Environment { .platform = "vnc:port=5900" }, {}, "" },
        CheckCase { "Nothing", Environment {}, {}, "no X display: DISPLAY is not set" },
        CheckCase { "EmptyDisplay", Environment { .display = "" }, {}, "no X display: DISPLAY is not set" },
        CheckCase { "AbsentX", Environment { .display = AbsentX }, {}, "the X display \":65531\" cannot be opened" },
        CheckCase { "EmptyPlatformIsUnset", Environment { .platform = "", .display = AbsentX }, {},
            "the X display \":65531\" cannot be opened" },
        CheckCase { "CompositorInRuntimeDirectory",
            Environment { .display = AbsentX, .runtimeDirectory = "$dir", .sessionType = "wayland" }, { "wayland-0" }, "" },
        CheckCase { "CompositorByPath", Environment { .waylandDisplay = "$dir/compositor" }, { "compositor" }, "" },
        CheckCase { "CompositorByName", Environment { .waylandDisplay = "wayland-3", .runtimeDirectory = "$dir" },
            { "wayland-3" }, "" },
        CheckCase { "CompositorGone",
            Environment { .display = AbsentX, .waylandDisplay = "wayland-7", .runtimeDirectory = "$dir" }, { "wayland-0" },
            "the Wayland display \"wayland-7\" cannot be opened; the X display \":65531\" cannot be opened" },
        CheckCase { "NoRuntimeDirectory", Environment { .waylandDisplay = "wayland-0" }, {},
            "the Wayland display \"wayland-0\" cannot be opened (XDG_RUNTIME_DIR is not set); no X display: DISPLAY is not set" },
        CheckCase { "OtherSessionTypeIsX",
            Environment { .display = AbsentX, .runtimeDirectory = "$dir", .sessionType = "x11" }, { "wayland-0" },
            "the X display \":65531\" cannot be opened" },
        CheckCase { "SocketHandedDown", Environment { .waylandSocket = "3", .sessionType = "wayland" }, {}, "" },
        CheckCase { "PlatformVariableLeavesWaylandOut",
            Environment { .platform = "xcb", .waylandDisplay = "$dir/compositor" }, { "compositor" },
            "no X display: DISPLAY is not set" },
        CheckCase { "PlatformListTriesEach",
            Environment { .platform = "xcb;wayland-egl", .display = AbsentX, .waylandDisplay = "$dir/compositor" },
            { "compositor" }, "" },
        CheckCase { "PlatformListAllFail", Environment { .platform = "wayland;xcb:nograb", .display = AbsentX }, {},
            "the Wayland display \"wayland-0\" cannot be opened (XDG_RUNTIME_DIR is not set); "
            "the X display \":65531\" cannot be opened" }),
    [](auto const& info) { return std::string(info.param.name); });

}
