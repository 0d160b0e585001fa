#include "platform/TNoticeAccessible.h"

#include "platform/TSpokenNotice.h"

#include <QWidget>

namespace seven {

TNoticeAccessible::TNoticeAccessible(TSpokenNotice& notice)
    : QAccessibleObject(&notice)
{
}

TSpokenNotice& TNoticeAccessible::Notice() const
{
    return *static_cast<TSpokenNotice*>(object());
}

QAccessibleInterface* TNoticeAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(&Notice().Window());
}

QAccessibleInterface* TNoticeAccessible::child(int) const
{
    return nullptr;
}

int TNoticeAccessible::childCount() const
{
    return 0;
}

int TNoticeAccessible::indexOfChild(QAccessibleInterface const*) const
{
    return -1;
}

QString TNoticeAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? Notice().Text() : QString();
}

QAccessible::Role TNoticeAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State TNoticeAccessible::state() const
{
    return {};
}

}
