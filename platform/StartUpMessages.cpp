#include "platform/StartUpMessages.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace seven {

std::atomic<StartUpMessages*> StartUpMessages::s_installed { nullptr };

namespace {

// Qt's own reading of QT_FATAL_WARNINGS and QT_FATAL_CRITICALS: unset or
// empty is never, a number N is the Nth message of that kind, anything else
// is the first.
int MessagesUntilFatal(char const* variable)
{
    QByteArray const value = qgetenv(variable);
    if (value.isEmpty())
        return 0;
    bool isNumber = false;
    int const count = value.toInt(&isNumber, 0);
    return isNumber ? count : 1;
}

// True for the message on which the count reaches 1, which Qt makes fatal.
bool CountsDownToFatal(std::atomic<int>& untilFatal)
{
    int count = untilFatal.load();
    while (count != 0 && !untilFatal.compare_exchange_weak(count, count - 1)) { }
    return count == 1;
}

QString FirstLine(QString const& message)
{
    return message.section(QLatin1Char('\n'), 0, 0);
}

QString EnvironmentEntry(char const* name)
{
    QByteArray const value = qgetenv(name);
    if (value.isEmpty())
        return QString::fromLatin1(name) + QStringLiteral(" not set");
    return QString::fromLatin1(name) + QStringLiteral("=\"") + QString::fromLocal8Bit(value) + QLatin1Char('"');
}

// The first line of a message that a setting made fatal, and the setting.
QString MadeFatalBy(QString const& message, char const* setting)
{
    return FirstLine(message) + QStringLiteral(" (fatal by ") + EnvironmentEntry(setting) + QLatin1Char(')');
}

}

StartUpMessages::StartUpMessages(std::string programName)
    : m_programName(std::move(programName))
    , m_mainThread(std::this_thread::get_id())
    , m_warningsUntilFatal(MessagesUntilFatal("QT_FATAL_WARNINGS"))
    , m_criticalsUntilFatal(MessagesUntilFatal("QT_FATAL_CRITICALS"))
{
}

StartUpMessages::~StartUpMessages()
{
    if (s_installed != this)
        return;
    PassOnHeld();
    qInstallMessageHandler(m_passOn);
    s_installed = nullptr;
}

void StartUpMessages::Hold()
{
    m_holding = true;
    s_installed = this;
    m_passOn = qInstallMessageHandler(&StartUpMessages::Receive);
}

void StartUpMessages::PassOnOnceEventLoopRuns()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { PassOnHeld(); }, Qt::QueuedConnection);
}

void StartUpMessages::Receive(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (auto* messages = s_installed.load())
        messages->Take(type, context, message);
}

void StartUpMessages::Take(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (!m_holding) {
        if (m_passOn)
            m_passOn(type, context, message);
        return;
    }
    if (QtEndsTheProcessAfter(type))
        EndWith(ReasonFor(type, message));
    if (std::this_thread::get_id() != m_mainThread) {
        // Another thread's message may be its last words: Qt's Wayland thread
        // ends the process when the compositor goes away.
        if (m_passOn)
            m_passOn(type, context, message);
        return;
    }
    std::lock_guard const lock(m_heldLock);
    m_held.push_back({ type, QByteArray(context.category), message });
}

bool StartUpMessages::QtEndsTheProcessAfter(QtMsgType type)
{
    switch (type) {
    case QtFatalMsg:
        return true;
    case QtCriticalMsg:
        return CountsDownToFatal(m_criticalsUntilFatal);
    case QtWarningMsg:
        return CountsDownToFatal(m_warningsUntilFatal);
    default:
        return false;
    }
}

QString StartUpMessages::ReasonFor(QtMsgType type, QString const& message) const
{
    if (type == QtWarningMsg)
        return MadeFatalBy(message, "QT_FATAL_WARNINGS");
    if (type == QtCriticalMsg)
        return MadeFatalBy(message, "QT_FATAL_CRITICALS");
    // When no platform opens, Qt's own last words only say that none did. Its
    // plugin loader has said of each platform it tried either that there is
    // no plugin of that name (a warning), or that the plugin could not open
    // its display.
    std::lock_guard const lock(m_heldLock);
    bool aPlatformFound = false;
    for (auto const& held : m_held) {
        if (held.category != "qt.qpa.plugin")
            continue;
        if (held.type == QtWarningMsg)
            return FirstLine(held.text);
        aPlatformFound = true;
    }
    return aPlatformFound ? NoDisplayReason() : FirstLine(message);
}

QString StartUpMessages::NoDisplayReason() const
{
    return QStringLiteral("a graphical session is needed, and no display could be opened (") + EnvironmentEntry("DISPLAY")
        + QStringLiteral(", ") + EnvironmentEntry("WAYLAND_DISPLAY") + QLatin1Char(')');
}

void StartUpMessages::EndWith(QString const& reason) const
{
    std::fprintf(stderr, "%s: %s\n", m_programName.c_str(), reason.toLocal8Bit().constData());
    std::_Exit(1);
}

void StartUpMessages::PassOnHeld()
{
    std::vector<HeldMessage> held;
    {
        std::lock_guard const lock(m_heldLock);
        m_holding = false;
        held = std::exchange(m_held, {});
    }
    if (!m_passOn)
        return;
    for (auto const& [type, category, text] : held)
        m_passOn(type, QMessageLogContext(nullptr, 0, nullptr, category.constData()), text);
}

}
