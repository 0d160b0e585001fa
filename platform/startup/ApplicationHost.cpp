/*
 * Dispatches the application's events, through the palette display where one was made and straight
 * to Qt otherwise.
 */
#include "platform/startup/ApplicationHost.h"

#include "platform/core/FailureSink.h"
#include "platform/palette/PaletteDisplay.h"

namespace seven {

// m_colours is declared before the palette display, so it is ready when the display is made from
// it.
ApplicationHost::ApplicationHost(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_colours(ScreenColours::OfPrimaryScreen())
    , m_paletteDisplay(PaletteDisplay::ForApplication(m_colours))
{
}

ApplicationHost::~ApplicationHost() = default;

bool ApplicationHost::notify(QObject* receiver, QEvent* event)
{
    try {
        if (m_paletteDisplay)
            return m_paletteDisplay->Deliver(receiver, event, [&] { return QApplication::notify(receiver, event); });
        return QApplication::notify(receiver, event);
    } catch (...) {
        // current_exception has the exception only while this handler runs.
        FailureSink::ReportLater(std::current_exception());
        return false;
    }
}

}
