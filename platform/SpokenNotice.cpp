#include "platform/SpokenNotice.h"

#include <QAccessible>
#include <QWidget>

namespace seven {

SpokenNotice::SpokenNotice(QWidget& window)
    : QObject(&window)
{
}

SpokenNotice& SpokenNotice::Of(QWidget& window)
{
    if (auto* notice = window.findChild<SpokenNotice*>(QString(), Qt::FindDirectChildrenOnly))
        return *notice;
    // The window owns it, as its Qt parent.
    return *new SpokenNotice(window);
}

QWidget& SpokenNotice::Window() const
{
    return *static_cast<QWidget*>(parent());
}

void SpokenNotice::Tell(QString text)
{
    m_text = std::move(text);
    // Qt's bridge passes this on as the notice's "showing" state turning on;
    // a notification that shows is what Orca reads out.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit told(shown);
}

}
