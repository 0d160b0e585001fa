/*
 * Links listeners through m_before into a stack whose top gets the events; they must be destroyed
 * in reverse order of creation.
 */
#include "tests/support/AccessibleUpdates.h"

#include <QTest>

#include <utility>

namespace seven::test {

namespace {

AccessibleUpdates* listening = nullptr;

}

AccessibleUpdates::AccessibleUpdates(Listener listener)
    : m_listener(std::move(listener))
    , m_before(std::exchange(listening, this))
    , m_handlerBefore(QAccessible::installUpdateHandler(&AccessibleUpdates::Hand))
{
}

AccessibleUpdates::~AccessibleUpdates()
{
    QAccessible::installUpdateHandler(m_handlerBefore);
    listening = m_before;
}

bool AccessibleUpdates::BridgeIsOn()
{
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

// Qt's handler is a plain function pointer, so the instance comes from listening.
void AccessibleUpdates::Hand(QAccessibleEvent* event)
{
    if (listening)
        listening->m_listener(*event);
}

}
