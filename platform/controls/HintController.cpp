#include "platform/controls/HintController.h"

#include "platform/controls/TControl.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace seven {

namespace {

void StartsOnce(QTimer& timer, int milliseconds)
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(milliseconds);
}

}

HintController::HintController(bool showHints, int hintPause, int hintHidePause)
    : m_showHints(showHints)
{
    StartsOnce(m_pause, hintPause);
    StartsOnce(m_hidePause, hintHidePause);
    connect(&m_pause, &QTimer::timeout, this, &HintController::Show);
    connect(&m_hidePause, &QTimer::timeout, this, &HintController::Close);
    QCoreApplication::instance()->installEventFilter(this);
}

bool HintController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
        // Pointer events reach a window before its widgets; the window's copy
        // is taken, so each event counts once.
        if (auto const* window = qobject_cast<QWindow*>(watched))
            PointerEvent(*window, *event);
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        Dismiss();
        break;
    case QEvent::Expose:
        TipExposed(watched);
        break;
    default:
        break;
    }
    return false;
}

void HintController::PointerEvent(QWindow const& window, QEvent const& event)
{
    if (event.type() == QEvent::Leave) {
        PointerAt(nullptr, m_restingAt);
        return;
    }
    QPoint const at = static_cast<QSinglePointEvent const&>(event).globalPosition().toPoint();
    PointerAt(ControlAt(window, at), at);
}

QWidget* HintController::ShownTip()
{
    if (!QToolTip::isVisible())
        return nullptr;
    for (auto* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            return window;
    }
    return nullptr;
}

TControl* HintController::ControlAt(QWindow const& window, QPoint globalPos)
{
    for (auto* topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->windowHandle() != &window || topLevel->windowType() == Qt::ToolTip)
            continue;
        for (QWidget* widget = topLevel->childAt(topLevel->mapFromGlobal(globalPos)); widget; widget = widget->parentWidget()) {
            if (auto* control = dynamic_cast<TControl*>(widget))
                return control;
        }
        return dynamic_cast<TControl*>(topLevel);
    }
    return nullptr;
}

bool HintController::WantsHint(TControl const& control) const
{
    return m_showHints && control.ShowHint() && !control.ShortHint().isEmpty();
}

void HintController::PointerAt(TControl* control, QPoint globalPos)
{
    QWidget* const widget = control ? &control->Widget() : nullptr;
    if (widget != m_control) {
        m_pause.stop();
        Close();
        m_control = widget;
        m_shownThisVisit = false;
    } else if (globalPos == m_restingAt) {
        return;
    }
    m_restingAt = globalPos;
    // Every move starts the pause again; once the tip has shown, the pointer
    // must leave the control before it can show again.
    if (control && !m_shownThisVisit && WantsHint(*control))
        m_pause.start();
    else
        m_pause.stop();
}

void HintController::Show()
{
    auto* control = dynamic_cast<TControl*>(m_control.data());
    if (!control || !WantsHint(*control))
        return;
    // Qt's own time-out, which is coarse, is left far beyond the hide pause.
    QToolTip::showText(m_restingAt, control->ShortHint(), m_control, m_control->rect(), 4 * m_hidePause.interval());
    m_shownThisVisit = true;
    if (QWidget* tip = ShownTip()) {
        // The pointer goes through the tip to the control below, so gliding
        // onto the tip does not leave the control.
        if (QWindow* tipWindow = tip->windowHandle())
            tipWindow->setFlag(Qt::WindowTransparentForInput);
    }
    m_hidePause.start();
    m_awaitingExpose = true;
}

void HintController::TipExposed(QObject const* watched)
{
    // The hide pause counts from when the tip is on the screen, which is
    // when the window system first exposes it.
    QWidget const* tip = ShownTip();
    if (!m_awaitingExpose || !tip || tip->windowHandle() != watched || !m_hidePause.isActive())
        return;
    m_awaitingExpose = false;
    m_hidePause.start();
}

void HintController::Dismiss()
{
    m_pause.stop();
    Close();
}

void HintController::Close()
{
    m_hidePause.stop();
    m_awaitingExpose = false;
    // QToolTip::hideText() would leave the tip up another 300 ms.
    if (QWidget* tip = ShownTip())
        tip->close();
}

}
