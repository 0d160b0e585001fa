#pragma once

#include <QEvent>
#include <QString>

class QWidget;

namespace seven {

// What a control tells its window of a press, as an event sent to the
// window: the press beginning and ending, and each caption and visibility
// set on the way (a caption set to the text it already had is sent too, as
// it is part of the press's result). The window does nothing with them;
// whoever watches the window's events hears them, as the screen-reader glue
// does, and a control sends them not knowing who listens. Nothing is sent
// while a control is being read from its description.
class PressEvent final : public QEvent {
public:
    enum class Kind {
        Begins,
        Completed,
        // The handler failed: what the press set is not its result.
        Failed,
        CaptionSet,
        VisibilitySet,
    };

    static QEvent::Type EventType();
    // The event as a press event, if it is one.
    static PressEvent const* From(QEvent const& event);

    static void SendBegins(QWidget& window);
    static void SendEnds(QWidget& window, bool completed);
    static void SendCaptionSet(QWidget& control, QString text);
    static void SendVisibilitySet(QWidget& control, bool visible);

    Kind What() const { return m_kind; }
    // The control that set a caption or visibility.
    QWidget const* Control() const { return m_control; }
    QString const& Caption() const { return m_caption; }
    bool Visible() const { return m_visible; }

private:
    PressEvent(Kind kind, QWidget const* control, QString caption, bool visible);
    static void Send(QWidget& window, Kind kind, QWidget const* control = nullptr, QString caption = {}, bool visible = false);

    Kind m_kind;
    QWidget const* m_control;
    QString m_caption;
    bool m_visible;
};

}
