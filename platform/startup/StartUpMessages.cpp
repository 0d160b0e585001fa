#include "platform/startup/StartUpMessages.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace seven {

std::atomic<StartUpMessages*> StartUpMessages::s_installed { nullptr };

namespace {

QString FirstLine(QString const& message)
{
    return message.section(QLatin1Char('\n'), 0, 0);
}

// Qt's Wayland client says this and ends the process with _exit at once, on
// whichever thread, the main one included, notices the compositor is gone.
bool IsLastWordsOfWayland(QtMsgType type, QString const& message)
{
    return type == QtWarningMsg && message.startsWith(QLatin1String("The Wayland connection "));
}

}

StartUpMessages::StartUpMessages(std::string programName)
    : m_programName(std::move(programName))
    , m_mainThread(std::this_thread::get_id())
    // Unset or empty, Qt's switches make nothing fatal.
    , m_warningsMayBeFatal(!qEnvironmentVariableIsEmpty("QT_FATAL_WARNINGS"))
    , m_criticalsMayBeFatal(!qEnvironmentVariableIsEmpty("QT_FATAL_CRITICALS"))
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
    if (m_holding && type == QtFatalMsg)
        EndWith(ReasonFor(message));
    // Passed on at once: every message once the loop runs, what Qt's
    // switches may make fatal, and another thread's and Qt's Wayland client's,
    // which may be their last words.
    if (!m_holding || !Holds(type) || std::this_thread::get_id() != m_mainThread || IsLastWordsOfWayland(type, message)) {
        if (m_passOn)
            m_passOn(type, context, message);
        return;
    }
    std::lock_guard const lock(m_heldLock);
    m_held.push_back({ type, QByteArray(context.category), message });
}

bool StartUpMessages::Holds(QtMsgType type) const
{
    return !(type == QtWarningMsg && m_warningsMayBeFatal) && !(type == QtCriticalMsg && m_criticalsMayBeFatal);
}

QString StartUpMessages::ReasonFor(QString const& fatalMessage) const
{
    // When no platform starts, Qt's last words only say that none did; its
    // plugin loader has said why of the platform it tried, in a warning: that
    // there is no plugin of that name, or that the one found did not load.
    std::lock_guard const lock(m_heldLock);
    for (auto const& held : m_held) {
        if (held.category == "qt.qpa.plugin" && held.type == QtWarningMsg)
            return FirstLine(held.text);
    }
    return FirstLine(fatalMessage);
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
