#include "platform/startup/PlatformStartUp.h"

#include "platform/display/PlatformChoice.h"
#include "platform/startup/ApplicationHost.h"
#include "platform/startup/TitleFromProgramPath.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace seven {

namespace {

QString ProgramFilePath(char const* programPath)
{
    // Where the kernel says the program file is, as Qt's applicationFilePath
    // would say once Qt runs; a process may be started with no name at all.
    QString running = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!running.isEmpty() || !programPath)
        return running;
    return QString::fromLocal8Bit(programPath);
}

std::string ProgramName(char const* programPath)
{
    return programPath ? QFileInfo(QString::fromLocal8Bit(programPath)).fileName().toStdString() : "seven";
}

void TurnOffQtDensityScaling()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

}

PlatformStartUp::PlatformStartUp(int argc, char** argv)
    // A process may be started with no arguments at all, not even its name.
    : m_qtArgumentCount(argc > 0 && argv[0] ? 1 : 0)
    , m_qtArguments { m_qtArgumentCount ? argv[0] : nullptr, nullptr }
    , m_title(TitleFromProgramPath(ProgramFilePath(m_qtArguments[0])))
    , m_messages(ProgramName(m_qtArguments[0]))
{
}

PlatformStartUp::~PlatformStartUp() = default;

std::unique_ptr<ApplicationHost> PlatformStartUp::OpenPlatform()
{
    TurnOffQtDensityScaling();
    GiveQtThePlatformChosen();
    m_messages.Hold();
    auto application = MakeApplicationNamedAfterTitle();
    m_messages.PassOnOnceEventLoopRuns();
    return application;
}

void PlatformStartUp::GiveQtThePlatformChosen() const
{
    auto const choice = PlatformChoice::ForThisSession();
    if (!choice.Found())
        m_messages.EndWith(QString::fromStdString(choice.NoDisplayReason()));
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.Platform()));
}

std::unique_ptr<ApplicationHost> PlatformStartUp::MakeApplicationNamedAfterTitle()
{
    QCoreApplication::setApplicationName(m_title);
    // Qt takes no empty name: as it starts, it names the application after
    // the file name of its command line's first word instead, and it names
    // every window whose title is empty after the application. While Qt
    // starts, that word is empty too when the title is.
    char* const programPath = m_qtArguments[0];
    if (m_title.isEmpty() && programPath)
        m_qtArguments[0] = m_noName.data();
    auto application = std::make_unique<ApplicationHost>(m_qtArgumentCount, m_qtArguments.data());
    m_qtArguments[0] = programPath;
    return application;
}

}
