#include "platform/TApplicationHost.h"

#include "platform/TApplication.h"
#include "platform/THintStyle.h"

namespace seven {

TApplicationHost::TApplicationHost(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TApplicationHost::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        THintStyle::CloseShownTip();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (Application)
            Application->HandleExceptionLater(std::current_exception());
        return false;
    }
}

}
