#include "platform/accessibility/BusChoice.h"

#include <string_view>

namespace seven {

namespace {

// An address whose transport starts a program: a program that will not end
// would hold the check past its deadline as it is closed, so it is not
// tried.
bool StartsAProgram(std::string_view address)
{
    return address.starts_with("unixexec:");
}

// The session bus's addresses as libdbus finds them: the variable, else the
// runtime folder's socket; libdbus would launch a bus of its own when there
// is neither.
std::string SessionBusList(BusChoice::Given const& given)
{
    if (given.sessionBus && !given.sessionBus->empty())
        return *given.sessionBus;
    if (given.runtimeFolder && !given.runtimeFolder->empty())
        return "unix:path=" + *given.runtimeFolder + "/bus";
    return {};
}

// The first entry of the list that takes the program in, as libdbus tries
// them in turn; the bus stays joined.
std::optional<std::string> FirstJoined(std::string_view list, BusDialer& dialer, BusDialer::Deadline deadline)
{
    while (!list.empty() && std::chrono::steady_clock::now() < deadline) {
        std::size_t const end = list.find(';');
        std::string entry(list.substr(0, end));
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        if (!entry.empty() && !StartsAProgram(entry) && dialer.Join(entry, deadline))
            return entry;
    }
    return std::nullopt;
}

}

BusChoice BusChoice::Decide(Given const& given, BusDialer& dialer, BusDialer::Deadline deadline)
{
    BusChoice choice;
    std::optional<std::string> const session = FirstJoined(SessionBusList(given), dialer, deadline);
    if (session)
        choice.sessionBus = *session;
    std::optional<std::string> accessibility;
    if (given.accessibilityBus && !given.accessibilityBus->empty())
        accessibility = given.accessibilityBus;
    else if (session)
        accessibility = dialer.AccessibilityBusAddress(deadline);
    if (accessibility) {
        if (std::optional<std::string> const joined = FirstJoined(*accessibility, dialer, deadline))
            choice.accessibilityBus = *joined;
    }
    return choice;
}

}
