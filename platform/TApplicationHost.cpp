#include "platform/TApplicationHost.h"

#include "platform/TApplication.h"

#include <QToolTip>

namespace seven {

namespace {

// QToolTip::hideText() would leave the tip up for another 300 ms.
void CloseToolTips()
{
    if (!QToolTip::isVisible())
        return;
    for (auto* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            window->close();
    }
}

}

TApplicationHost::TApplicationHost(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TApplicationHost::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        CloseToolTips();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (Application)
            Application->HandleExceptionLater(std::current_exception());
        return false;
    }
}

}
