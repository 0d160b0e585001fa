#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace seven {

// Qt's messages while the program starts. Qt opens its platform in
// QApplication's constructor and makes the first native window as the event
// loop starts; when either fails, Qt ends the process with abort(): a core
// file and several lines, the last of which says reinstalling may help. Until
// the event loop first runs, Qt's messages are held here instead, and Qt's
// fatal message ends the process with one line that says what failed and
// exit code 1. The held messages are passed on once the loop runs.
//
// Warnings are not held while QT_FATAL_WARNINGS is set, nor critical
// messages while QT_FATAL_CRITICALS is: they are passed on at once, and Qt
// ends the process on the one those switches make fatal, as it does for any
// Qt program, where a debugger or a core file shows what led to it.
class StartUpMessages final {
public:
    explicit StartUpMessages(std::string programName);
    ~StartUpMessages();
    StartUpMessages(StartUpMessages const&) = delete;
    StartUpMessages& operator=(StartUpMessages const&) = delete;

    void Hold();
    // The held messages are passed on, and later ones at once, when the event
    // loop first runs, or when this ends before any loop ran.
    void PassOnOnceEventLoopRuns();

    // Ends the process with exit code 1 and the one line: the program's name
    // and the reason.
    [[noreturn]] void EndWith(QString const& reason) const;

private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void Receive(QtMsgType type, QMessageLogContext const& context, QString const& message);
    void Take(QtMsgType type, QMessageLogContext const& context, QString const& message);
    bool Holds(QtMsgType type) const;
    QString ReasonFor(QString const& fatalMessage) const;
    void PassOnHeld();

    std::string m_programName;
    std::thread::id m_mainThread;
    bool const m_warningsMayBeFatal;
    bool const m_criticalsMayBeFatal;
    QtMessageHandler m_passOn { nullptr };
    std::atomic<bool> m_holding { false };
    mutable std::mutex m_heldLock;
    std::vector<HeldMessage> m_held;

    // Qt takes a plain function as its message handler.
    static std::atomic<StartUpMessages*> s_installed;
};

}
