#include "platform/TApplicationHost.h"

#include "platform/TApplication.h"
#include "platform/THintStyle.h"
#include "platform/TPaletteDisplay.h"

namespace seven {

namespace {

// Each window lays itself out for the screen's density and keeps its outer
// size (TForm::ScaleForDensity). Qt would otherwise enlarge whole windows by
// the density, or by the desktop's per-screen factors, and tell the window
// the screen has 96 dots per inch. Qt reads these once, as it starts; argc
// is passed through so this runs first.
int& WithQtDensityScalingOff(int& argc)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    return argc;
}

}

TApplicationHost::TApplicationHost(int& argc, char** argv)
    : QApplication(WithQtDensityScalingOff(argc), argv)
    , m_paletteDisplay(TPaletteDisplay::ForApplication())
{
}

TApplicationHost::~TApplicationHost() = default;

bool TApplicationHost::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        THintStyle::CloseShownTip();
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
