#include "platform/accessibility/SpokenNotice.h"

#include <QAccessible>
#include <QWidget>

namespace seven {

SpokenNotice::SpokenNotice(QWidget& window)
    : m_window(window)
{
}

void SpokenNotice::Tell(QString text)
{
    m_text = std::move(text);
    // An AT-SPI client keeps the name it once read until a name change tells
    // it the name is stale, so the change comes first; the "showing" state
    // turning on, which is what Orca reads a notification out on, then
    // brings the new text.
    Send(QAccessible::NameChanged);
    Send(QAccessible::ObjectShow);
}

void SpokenNotice::Send(QAccessible::Event type)
{
    QAccessibleEvent event(this, type);
    QAccessible::updateAccessibility(&event);
}

}
