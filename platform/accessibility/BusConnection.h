#pragma once

#include "platform/accessibility/BusDialer.h"

typedef struct sd_bus sd_bus;

namespace seven {

// The start-up check's buses, joined through sd-bus driven without
// blocking: every step waits on the bus's socket for no longer than the
// time left before the deadline. Everything it opened is closed when it
// goes, so Qt inherits no descriptor of it.
class BusConnection final : public BusDialer {
public:
    BusConnection() = default;
    ~BusConnection() override;
    BusConnection(BusConnection const&) = delete;
    BusConnection& operator=(BusConnection const&) = delete;

    bool Join(std::string const& address, Deadline deadline) override;
    std::optional<std::string> AccessibilityBusAddress(Deadline deadline) override;

private:
    void Close();
    // Processes the bus until done() holds, an error, or the deadline.
    template <typename Done>
    bool ProcessUntil(Done done, Deadline deadline);

    sd_bus* m_bus = nullptr;
};

}
