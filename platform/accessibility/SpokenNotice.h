#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

class QWidget;

namespace seven {

// A notice a window gives to screen readers and shows to nobody else: an
// object with no widget, whose accessible interface is a notification
// (NoticeAccessible) in the window. Each Tell renames it and makes it
// "appear" to assistive technology with the new text, which Orca speaks
// whatever has the focus.
class SpokenNotice final : public QObject {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget& window);

    QString const& Text() const { return m_text; }
    QWidget& Window() const { return m_window; }

    // Tells a listening screen reader this text, even when it is the last one again.
    void Tell(QString text);

private:
    void Send(QAccessible::Event type);

    QWidget& m_window;
    QString m_text;
};

}
