/*
 * Filters a requested platform list, or picks a platform when none is requested, by testing
 * whether displays open. The constructor does all the testing and records which displays it tried;
 * the reason text is built from that record and from the environment at the time of asking. An
 * empty result means that no platform was left.
 */
#include "platform/display/PlatformChoice.h"

#include "platform/display/WaylandDisplayCheck.h"
#include "platform/display/XDisplayCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace seven {

namespace {

std::string Lowered(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, so each character is taken as
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::vector<std::string> Entries(std::string const& list)
{
    std::vector<std::string> entries;
    std::istringstream words(list);
    for (std::string entry; std::getline(words, entry, ';');) {
        if (!entry.empty())
            entries.push_back(entry);
    }
    return entries;
}

// Qt looks platforms up by name whatever its case.
std::string PlatformName(std::string const& entry)
{
    // Without a colon, find gives npos and substr keeps the whole entry.
    return Lowered(entry.substr(0, entry.find(':')));
}

std::string Joined(std::vector<std::string> const& entries)
{
    std::string list;
    for (auto const& entry : entries)
        list += (list.empty() ? "" : ";") + entry;
    return list;
}

std::string EnvironmentEntry(std::string const& name)
{
    char const* value = std::getenv(name.c_str());
    if (!value || !*value)
        return name + " not set";
    return name + "=\"" + value + '"';
}

std::string Variable(char const* name)
{
    char const* value = std::getenv(name);
    return value ? value : "";
}

}

PlatformChoice::PlatformChoice(std::string const& requested, DisplayKind const& x, DisplayKind const& wayland)
{
    std::optional<bool> xOpens;
    std::optional<bool> waylandOpens;
    auto const entries = Entries(requested);
    // A list of nothing but semicolons also counts as no request.
    if (entries.empty()) {
        if (Opens(x, xOpens))
            m_platform = "xcb";
        else if (Opens(wayland, waylandOpens))
            m_platform = "wayland";
        return;
    }
    std::vector<std::string> kept;
    for (auto const& entry : entries) {
        std::string const name = PlatformName(entry);
        // Only the name is tested; a kept entry retains its arguments and its place in the order.
        // When X does not open, "xcb;offscreen" becomes "offscreen".
        if (name == "xcb" ? Opens(x, xOpens) : name.starts_with("wayland") ? Opens(wayland, waylandOpens)
                                                                           : true)
            kept.push_back(entry);
    }
    m_platform = Joined(kept);
}

PlatformChoice PlatformChoice::ForThisSession()
{
    return PlatformChoice(Variable("QT_QPA_PLATFORM"), { "DISPLAY", [] { return XDisplayCheck::Opens(DisplayBound); } },
        { WaylandDisplayCheck::NamingVariable(), [] { return WaylandDisplayCheck::Opens(DisplayBound); } });
}

// Runs each check at most once per construction, as known caches the answer: in
// "wayland;wayland-egl" the second entry costs no further wait, and the variable is listed once.
bool PlatformChoice::Opens(DisplayKind const& kind, std::optional<bool>& known)
{
    if (!known) {
        m_tried.push_back(kind.variable);
        known = kind.opens();
    }
    return *known;
}

std::string PlatformChoice::NoDisplayReason() const
{
    std::string tried;
    for (auto const& variable : m_tried)
        tried += (tried.empty() ? "" : ", ") + EnvironmentEntry(variable);
    return "a graphical session is needed, and no display could be opened (" + tried + ')';
}

}
