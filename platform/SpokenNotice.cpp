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
    // Not findChild: with no meta-object of its own, every QObject would pass for one.
    for (QObject* child : window.children()) {
        if (auto* notice = dynamic_cast<SpokenNotice*>(child))
            return *notice;
    }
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
    if (s_watcher)
        s_watcher(shown);
}

}
