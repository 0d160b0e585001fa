// Which Qt platform the program starts on, from QT_QPA_PLATFORM and from
// which displays open (fakes that say so and count how often they are asked).

#include "platform/display/PlatformChoice.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace seven;
using seven::test::RowName;

namespace {

struct ChoiceCase {
    char const* name;
    char const* requested;
    bool xOpens;
    bool waylandOpens;
    char const* platform;
    int xAsked;
    int waylandAsked;
};

class Choice : public testing::TestWithParam<ChoiceCase> { };

TEST_P(Choice, KeepsThePlatformsWhoseDisplayOpensAskingEachDisplayAtMostOnce)
{
    auto const& row = GetParam();
    int xAsked = 0;
    int waylandAsked = 0;
    PlatformChoice const choice(row.requested, { "DISPLAY", [&] { return ++xAsked, row.xOpens; } },
        { "WAYLAND_DISPLAY", [&] { return ++waylandAsked, row.waylandOpens; } });

    EXPECT_EQ(choice.Platform(), row.platform);
    EXPECT_EQ(choice.Found(), *row.platform != '\0');
    EXPECT_EQ(xAsked, row.xAsked);
    EXPECT_EQ(waylandAsked, row.waylandAsked);
}

INSTANTIATE_TEST_SUITE_P(Sessions, Choice,
    testing::Values(
        // Not set: X wherever it opens, and the compositor is then not asked.
        ChoiceCase { "UnsetWithBoth", "", true, true, "xcb", 1, 0 },
        ChoiceCase { "UnsetWithXOnly", "", true, false, "xcb", 1, 0 },
        ChoiceCase { "UnsetWithWaylandOnly", "", false, true, "wayland", 1, 1 },
        ChoiceCase { "UnsetWithNeither", "", false, false, "", 1, 1 },
        ChoiceCase { "EmptyEntriesAreUnset", ";", false, true, "wayland", 1, 1 },
        // Set: the user's choice, of which only displays that do not open go.
        ChoiceCase { "XcbChosenWithBoth", "xcb", true, true, "xcb", 1, 0 },
        ChoiceCase { "XcbChosenWithWaylandOnly", "xcb", false, true, "", 1, 0 },
        ChoiceCase { "WaylandChosenWithXOnly", "wayland", true, false, "", 0, 1 },
        ChoiceCase { "WaylandChosenWithBoth", "wayland", true, true, "wayland", 0, 1 },
        ChoiceCase { "OtherWaylandPlugin", "wayland-egl", false, true, "wayland-egl", 0, 1 },
        ChoiceCase { "CaseAndArgumentsKept", "XCB:nograb", true, false, "XCB:nograb", 1, 0 },
        ChoiceCase { "ListLosesWhatDoesNotOpen", "wayland;xcb", false, true, "wayland", 1, 1 },
        ChoiceCase { "ListKeepsAllThatOpen", "wayland;xcb", true, true, "wayland;xcb", 1, 1 },
        ChoiceCase { "SameDisplayAskedOnce", "xcb;offscreen;xcb", false, false, "offscreen", 1, 0 },
        ChoiceCase { "QtsOtherPlatformsAreQts", "vnc:port=5901", false, false, "vnc:port=5901", 0, 0 },
        ChoiceCase { "ANameQtDoesNotHaveIsQts", "bogus", false, false, "bogus", 0, 0 }),
    RowName());

// The environment variables the one line reads, set for one test.
class DisplayVariables : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("DISPLAY", ":99", 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("WAYLAND_SOCKET", "", 1);
    }
    void TearDown() override
    {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_SOCKET");
    }
};

TEST_F(DisplayVariables, TheLineNamesOnlyTheDisplaysTried)
{
    auto const fails = [] { return false; };
    EXPECT_EQ(PlatformChoice("", { "DISPLAY", fails }, { "WAYLAND_DISPLAY", fails }).NoDisplayReason(),
        "a graphical session is needed, and no display could be opened (DISPLAY=\":99\", WAYLAND_DISPLAY not set)");
    EXPECT_EQ(PlatformChoice("xcb", { "DISPLAY", fails }, { "WAYLAND_DISPLAY", fails }).NoDisplayReason(),
        "a graphical session is needed, and no display could be opened (DISPLAY=\":99\")");
    EXPECT_EQ(PlatformChoice("wayland", { "DISPLAY", fails }, { "WAYLAND_DISPLAY", fails }).NoDisplayReason(),
        "a graphical session is needed, and no display could be opened (WAYLAND_DISPLAY not set)");
    // An empty value is no value, as for libxcb and libwayland.
    EXPECT_EQ(PlatformChoice("wayland", { "DISPLAY", fails }, { "WAYLAND_SOCKET", fails }).NoDisplayReason(),
        "a graphical session is needed, and no display could be opened (WAYLAND_SOCKET not set)");
}

}
