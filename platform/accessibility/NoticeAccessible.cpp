/*
 * Answers Qt's accessibility queries about a spoken notice, reading text and window from the
 * notice at each call, so no copy can go stale.
 */
#include "platform/accessibility/NoticeAccessible.h"

#include "platform/accessibility/SpokenNotice.h"

#include <QWidget>

namespace seven {

NoticeAccessible::NoticeAccessible(SpokenNotice& notice)
    : QAccessibleObject(&notice)
{
}

SpokenNotice& NoticeAccessible::Notice() const
{
    // The constructor takes nothing but a SpokenNotice, so the cast holds. object() turns null
    // once the notice is destroyed, so this needs a living one.
    return *static_cast<SpokenNotice*>(object());
}

QAccessibleInterface* NoticeAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(&Notice().Window());
}

QAccessibleInterface* NoticeAccessible::child(int) const
{
    return nullptr;
}

int NoticeAccessible::childCount() const
{
    return 0;
}

int NoticeAccessible::indexOfChild(QAccessibleInterface const*) const
{
    return -1;
}

QString NoticeAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? Notice().Text() : QString();
}

QAccessible::Role NoticeAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State NoticeAccessible::state() const
{
    return {};
}

}
