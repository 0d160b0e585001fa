#pragma once

#include <QAccessible>

#include <functional>

namespace seven::test {

// While it lives, every event Qt hands a screen reader's bridge goes to the
// listener in the bridge's place (QAccessible::installUpdateHandler); the
// handler it found is put back when it goes. Qt hands events on only while a
// bridge is on, which Qt's offscreen platform has none of: such a test runs
// under X with the AT-SPI bus (tests/support/under_bridge.sh). Qt has one
// handler at a time, so the one made last listens until it goes.
class AccessibleUpdates final {
public:
    using Listener = std::function<void(QAccessibleEvent const& event)>;

    explicit AccessibleUpdates(Listener listener);
    ~AccessibleUpdates();
    AccessibleUpdates(AccessibleUpdates const&) = delete;
    AccessibleUpdates& operator=(AccessibleUpdates const&) = delete;

    // Waits, at most 10 s, until Qt's bridge has joined the AT-SPI bus and is on.
    static bool BridgeIsOn();

private:
    static void Hand(QAccessibleEvent* event);

    Listener m_listener;
    AccessibleUpdates* m_before;
    QAccessible::UpdateHandler m_handlerBefore;
};

}
