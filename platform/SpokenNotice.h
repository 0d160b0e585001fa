#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAccessibleEvent;
class QWidget;

namespace seven {

// A notice a window gives to screen readers and shows to nobody else: an
// object with no widget, whose accessible interface is a notification
// (NoticeAccessible). Each Tell makes it "appear" to assistive technology
// with the new text, which Orca speaks whatever has the focus.
class SpokenNotice final : public QObject {
public:
    explicit SpokenNotice(QWidget& window);

    // The window's notice, made the first time it is asked for.
    static SpokenNotice& Of(QWidget& window);

    QString const& Text() const { return m_text; }
    QWidget& Window() const;

    // Tells a listening screen reader this text, even when it is the last one again.
    void Tell(QString text);

    // Qt hands accessibility events only to a screen reader's bridge, and a
    // platform without one, as the offscreen one, gets none; a watcher set
    // here is handed each event a notice sends, bridge or not.
    using Watcher = std::function<void(QAccessibleEvent&)>;
    static void SetWatcher(Watcher watcher) { s_watcher = std::move(watcher); }

private:
    static inline Watcher s_watcher;
    QString m_text;
};

}
