#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;
class QWindow;

namespace seven {

class TControl;

// The application's one tool-tip. It watches every event of the application:
// once the pointer has rested for the hint pause on a control whose hint is
// to show, the control's short hint shows just below the pointer; it goes
// after the hide pause, on any key or mouse-button press, or when the pointer
// leaves the control, and it shows again only after the pointer has left the
// control and come back. Qt's own tip timers are coarse (up to 5 % early or
// late) and Qt would show a tip again when the pointer returns from the tip
// itself, so both pauses are timed here, to the millisecond, and the tip lets
// the pointer through to the control under it.
class HintController final : public QObject {
public:
    // With showHints false no hint ever shows: the application's switch.
    HintController(bool showHints, int hintPause, int hintHidePause);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* ShownTip();
    static TControl* ControlAt(QWindow const& window, QPoint globalPos);
    bool WantsHint(TControl const& control) const;

    void PointerEvent(QWindow const& window, QEvent const& event);
    void PointerAt(TControl* control, QPoint globalPos);
    void Show();
    void TipExposed(QObject const* watched);
    void Dismiss();
    void Close();

    bool m_showHints;
    QTimer m_pause;
    QTimer m_hidePause;
    // The control under the pointer, as a widget, so that one being
    // destroyed is noticed.
    QPointer<QWidget> m_control;
    QPoint m_restingAt;
    bool m_shownThisVisit { false };
    bool m_awaitingExpose { false };
};

}
