#include "platform/TSpokenNotice.h"

#include <QAccessible>
#include <QWidget>

namespace seven {

TSpokenNotice::TSpokenNotice(QWidget& window)
    : QObject(&window)
{
}

TSpokenNotice& TSpokenNotice::Of(QWidget& window)
{
    // Not findChild: with no meta-object of its own, every QObject would pass for one.
    for (QObject* child : window.children()) {
        if (auto* notice = dynamic_cast<TSpokenNotice*>(child))
            return *notice;
    }
    // The window owns it, as its Qt parent.
    return *new TSpokenNotice(window);
}

QWidget& TSpokenNotice::Window() const
{
    return *static_cast<QWidget*>(parent());
}

void TSpokenNotice::Tell(QString text)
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
