#include "platform/TApplicationHost.h"

#include "platform/TApplication.h"
#include "platform/TPaletteDisplay.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace seven {

namespace {

// Qt ends the process with abort() when it can open no display: a core file
// and a hint that reinstalling may help. While Qt opens its platform, its
// fatal message becomes one line saying what is missing, and exit code 1;
// its other messages are held and passed on once the platform is open.
struct PlatformOpening {
    static inline std::string programName;
    static inline QtMessageHandler passOn = nullptr;
    static inline std::vector<std::tuple<QtMsgType, QByteArray, QString>> held;
};

std::string DisplayVariable(char const* name)
{
    char const* value = std::getenv(name);
    if (!value || !*value)
        return std::string(name) + " not set";
    return std::string(name) + "=\"" + value + "\"";
}

void HoldOrEnd(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (type != QtFatalMsg) {
        PlatformOpening::held.emplace_back(type, QByteArray(context.category), message);
        return;
    }
    std::fprintf(stderr, "%s: a graphical session is needed, and no display could be opened (%s, %s)\n",
        PlatformOpening::programName.c_str(), DisplayVariable("DISPLAY").c_str(), DisplayVariable("WAYLAND_DISPLAY").c_str());
    std::_Exit(1);
}

char** OpeningPlatform(char** argv)
{
    PlatformOpening::programName = argv[0] ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString() : "seven";
    PlatformOpening::passOn = qInstallMessageHandler(HoldOrEnd);
    return argv;
}

void PlatformOpened()
{
    qInstallMessageHandler(PlatformOpening::passOn);
    for (auto const& [type, category, message] : std::exchange(PlatformOpening::held, {}))
        qt_message_output(type, QMessageLogContext(nullptr, 0, nullptr, category.constData()), message);
}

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
    : QApplication(WithQtDensityScalingOff(argc), OpeningPlatform(argv))
{
    PlatformOpened();
    m_paletteDisplay = TPaletteDisplay::ForApplication();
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
