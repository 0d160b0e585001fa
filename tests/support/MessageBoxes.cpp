#include "tests/support/MessageBoxes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace seven::test {

MessageBoxes::MessageBoxes(std::function<void(Box const&)> onShown)
    : m_onShown(std::move(onShown))
{
    QCoreApplication::instance()->installEventFilter(this);
}

MessageBoxes::~MessageBoxes()
{
    if (auto* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool MessageBoxes::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
    if (!box)
        return false;
    Box const seen { box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->isModal() };
    m_shown.push_back(seen);
    if (m_onShown)
        m_onShown(seen);
    // Answered once the box runs its own loop, as a click on its button would.
    QMetaObject::invokeMethod(
        box,
        [answered = QPointer<QMessageBox>(box)] {
            if (!answered)
                return;
            if (auto* ok = answered->button(QMessageBox::Ok))
                ok->click();
            else
                answered->close();
        },
        Qt::QueuedConnection);
    return false;
}

}
