#include "platform/TApplicationHost.h"

#include "platform/TApplication.h"
#include "platform/TPaletteDisplay.h"

namespace seven {

TApplicationHost::TApplicationHost(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_colours(ScreenColours::OfPrimaryScreen())
    , m_paletteDisplay(TPaletteDisplay::ForApplication(m_colours))
{
}

TApplicationHost::~TApplicationHost() = default;

bool TApplicationHost::notify(QObject* receiver, QEvent* event)
{
    try {
        if (m_paletteDisplay)
            return m_paletteDisplay->Deliver(receiver, event, [&] { return QApplication::notify(receiver, event); });
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (Application)
            Application->HandleExceptionLater(std::current_exception());
        return false;
    }
}

}
