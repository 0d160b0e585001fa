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
// the event loop first runs, Qt's messages are held here instead, and a
// failure ends the process with one line that says what failed and exit code
// 1. The held messages are passed on once the loop runs.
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

private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void Receive(QtMsgType type, QMessageLogContext const& context, QString const& message);
    void Take(QtMsgType type, QMessageLogContext const& context, QString const& message);
    bool QtEndsTheProcessAfter(QtMsgType type);
    QString ReasonFor(QtMsgType type, QString const& message) const;
    QString NoDisplayReason() const;
    [[noreturn]] void EndWith(QString const& reason) const;
    void PassOnHeld();

    std::string m_programName;
    std::thread::id m_mainThread;
    QtMessageHandler m_passOn { nullptr };
    std::atomic<bool> m_holding { false };
    mutable std::mutex m_heldLock;
    std::vector<HeldMessage> m_held;
    // How many more warnings (criticals) Qt lets pass before it ends the
    // process on the next one, as QT_FATAL_WARNINGS (QT_FATAL_CRITICALS) say.
    std::atomic<int> m_warningsUntilFatal;
    std::atomic<int> m_criticalsUntilFatal;

    // Qt takes a plain function as its message handler.
    static std::atomic<StartUpMessages*> s_installed;
};

}
