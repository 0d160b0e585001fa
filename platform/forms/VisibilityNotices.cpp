#include "platform/forms/VisibilityNotices.h"

#include <QWidget>

namespace seven {

VisibilityNotices::VisibilityNotices(QWidget& window)
    : QObject(&window)
{
}

VisibilityNotices& VisibilityNotices::Of(QWidget& window)
{
    if (auto* notices = window.findChild<VisibilityNotices*>(QString(), Qt::FindDirectChildrenOnly))
        return *notices;
    // The window owns them, as their Qt parent.
    return *new VisibilityNotices(window);
}

void VisibilityNotices::Set(QString const& component, QString shown, QString hidden)
{
    m_notices.insert(component, { std::move(shown), std::move(hidden) });
}

QString VisibilityNotices::For(QWidget const& control, bool visible) const
{
    auto const found = m_notices.constFind(control.objectName());
    if (found == m_notices.constEnd())
        return QString();
    return visible ? found->shown : found->hidden;
}

}
