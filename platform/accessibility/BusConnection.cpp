#include "platform/accessibility/BusConnection.h"

#include <systemd/sd-bus.h>

#include <cstdint>

namespace seven {

namespace {

std::uint64_t MicrosecondsLeft(BusDialer::Deadline deadline)
{
    auto const left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<std::uint64_t>(left.count()) : 0;
}

// What the accessibility bus's service answered, as its reply arrives.
struct AddressReply {
    bool arrived = false;
    std::optional<std::string> address;
};

int ReadAddress(sd_bus_message* reply, void* userData, sd_bus_error*)
{
    auto& answer = *static_cast<AddressReply*>(userData);
    answer.arrived = true;
    char const* address = nullptr;
    if (!sd_bus_message_is_method_error(reply, nullptr) && sd_bus_message_read(reply, "s", &address) > 0 && address && *address)
        answer.address = address;
    return 0;
}

}

BusConnection::~BusConnection()
{
    Close();
}

void BusConnection::Close()
{
    // Closed without flushing: a bus that does not read would hold a flush.
    m_bus = sd_bus_close_unref(m_bus);
}

template <typename Done>
bool BusConnection::ProcessUntil(Done done, Deadline deadline)
{
    while (!done()) {
        int const processed = sd_bus_process(m_bus, nullptr);
        if (processed < 0)
            return false;
        if (processed > 0)
            continue;
        std::uint64_t const left = MicrosecondsLeft(deadline);
        if (left == 0 || sd_bus_wait(m_bus, left) < 0)
            return false;
    }
    return true;
}

bool BusConnection::Join(std::string const& address, Deadline deadline)
{
    Close();
    if (sd_bus_new(&m_bus) < 0)
        return false;
    // One round trip fewer: the check passes no descriptors.
    if (sd_bus_set_address(m_bus, address.c_str()) < 0 || sd_bus_set_bus_client(m_bus, 1) < 0 || sd_bus_negotiate_fds(m_bus, 0) < 0 || sd_bus_start(m_bus) < 0) {
        Close();
        return false;
    }
    if (!ProcessUntil([this] { return sd_bus_is_ready(m_bus) > 0; }, deadline)) {
        Close();
        return false;
    }
    return true;
}

std::optional<std::string> BusConnection::AccessibilityBusAddress(Deadline deadline)
{
    if (!m_bus)
        return std::nullopt;
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(m_bus, &call, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress") < 0)
        return std::nullopt;
    // As Qt's bridge, which joins the service only where it already runs.
    sd_bus_message_set_auto_start(call, 0);
    AddressReply answer;
    sd_bus_slot* slot = nullptr;
    int const sent = sd_bus_call_async(m_bus, &slot, call, ReadAddress, &answer, MicrosecondsLeft(deadline) + 1);
    sd_bus_message_unref(call);
    if (sent < 0)
        return std::nullopt;
    bool const answered = ProcessUntil([&answer] { return answer.arrived; }, deadline);
    sd_bus_slot_unref(slot);
    return answered ? answer.address : std::nullopt;
}

}
