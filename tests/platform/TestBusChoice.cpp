// Which buses the start-up check hands Qt, from the variables the process was
// given and what each bus does when joined, with a dialer of the test's own
// that joins only the addresses a row names and counts every address it is
// asked to join.

#include "platform/accessibility/BusChoice.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

using seven::BusChoice;
using seven::BusDialer;
using seven::test::RowName;

namespace {

class FakeDialer final : public BusDialer {
public:
    FakeDialer(std::set<std::string> joining, std::optional<std::string> accessibilityBus)
        : m_joining(std::move(joining))
        , m_accessibilityBus(std::move(accessibilityBus))
    {
    }

    bool Join(std::string const& address, Deadline) override
    {
        dialled.push_back(address);
        m_joined = m_joining.count(address) > 0;
        return m_joined;
    }
    std::optional<std::string> AccessibilityBusAddress(Deadline) override
    {
        dialled.push_back("GetAddress");
        return m_joined ? m_accessibilityBus : std::nullopt;
    }

    std::vector<std::string> dialled;

private:
    std::set<std::string> m_joining;
    std::optional<std::string> m_accessibilityBus;
    bool m_joined = false;
};

struct ChoiceCase {
    char const* name;
    BusChoice::Given given;
    // The addresses that take the program in, and what GetAddress answers.
    std::set<std::string> joining;
    std::optional<std::string> accessibilityBus;
    char const* sessionBus;
    char const* chosenAccessibilityBus;
    // Every address asked to join, and "GetAddress", in order.
    std::vector<std::string> dialled;
};

using seven::test::PrintTo;

class BusChoiceDecision : public testing::TestWithParam<ChoiceCase> { };

TEST_P(BusChoiceDecision, HandsQtOnlyTheBusesThatWereJoined)
{
    ChoiceCase const& row = GetParam();
    FakeDialer dialer(row.joining, row.accessibilityBus);
    BusChoice const choice = BusChoice::Decide(row.given, dialer, std::chrono::steady_clock::now() + std::chrono::milliseconds(500));
    EXPECT_EQ(choice.sessionBus, row.sessionBus);
    EXPECT_EQ(choice.accessibilityBus, row.chosenAccessibilityBus);
    EXPECT_EQ(dialer.dialled, row.dialled);
}

std::string const Session = "unix:path=/run/user/1000/bus";
std::string const Accessibility = "unix:path=/run/user/1000/at-spi/bus";

INSTANTIATE_TEST_SUITE_P(Rows, BusChoiceDecision,
    testing::Values(
        ChoiceCase { "BothJoin", { Session, std::nullopt, std::nullopt }, { Session, Accessibility }, Accessibility, Session.c_str(), Accessibility.c_str(),
            { Session, "GetAddress", Accessibility } },
        // libdbus's own way when the variable is not set.
        ChoiceCase { "FromTheRuntimeFolder", { std::nullopt, "/run/user/1000", std::nullopt }, { Session, Accessibility }, Accessibility, Session.c_str(),
            Accessibility.c_str(), { Session, "GetAddress", Accessibility } },
        ChoiceCase { "EmptyVariableMeansTheRuntimeFolder", { "", "/run/user/1000", "" }, { Session }, std::nullopt, Session.c_str(), "none:",
            { Session, "GetAddress" } },
        // Nothing to join, and nothing that libdbus may launch in its place.
        ChoiceCase { "NoneConfigured", { std::nullopt, std::nullopt, std::nullopt }, {}, std::nullopt, "none:", "none:", {} },
        ChoiceCase { "SessionBusFails", { Session, std::nullopt, std::nullopt }, {}, Accessibility, "none:", "none:", { Session } },
        ChoiceCase { "AccessibilityBusFails", { Session, std::nullopt, std::nullopt }, { Session }, Accessibility, Session.c_str(), "none:",
            { Session, "GetAddress", Accessibility } },
        ChoiceCase { "NoAccessibilityService", { Session, std::nullopt, std::nullopt }, { Session }, std::nullopt, Session.c_str(), "none:",
            { Session, "GetAddress" } },
        // Entries are tried in turn, and the one that joined is all Qt gets.
        ChoiceCase { "SecondEntry", { "unix:path=/gone;" + Session + ";unix:path=/later", std::nullopt, std::nullopt }, { Session }, std::nullopt,
            Session.c_str(), "none:", { "unix:path=/gone", Session, "GetAddress" } },
        // A transport that starts a program is not tried at all.
        ChoiceCase { "UnixexecNotTried", { "unixexec:path=/bin/sleep;" + Session, std::nullopt, std::nullopt }, { Session }, std::nullopt, Session.c_str(),
            "none:", { Session, "GetAddress" } },
        // The user's accessibility bus is joined like any other, and the session bus is not asked for one.
        ChoiceCase { "UsersAccessibilityBus", { Session, std::nullopt, "unix:path=/mine" }, { Session, "unix:path=/mine" }, Accessibility, Session.c_str(),
            "unix:path=/mine", { Session, "unix:path=/mine" } },
        ChoiceCase { "UsersAccessibilityBusFails", { Session, std::nullopt, "unix:path=/mine" }, { Session }, Accessibility, Session.c_str(), "none:",
            { Session, "unix:path=/mine" } },
        ChoiceCase { "UsersAccessibilityBusWithoutSessionBus", { std::nullopt, std::nullopt, "unix:path=/mine" }, { "unix:path=/mine" }, std::nullopt, "none:",
            "unix:path=/mine", { "unix:path=/mine" } }),
    RowName());

}
