/*
 * Carries news of a press from a control to its window as a custom Qt event. The public senders
 * choose the kind and pass through Send, which builds the event on the stack and delivers it
 * synchronously, so listeners have run, and the event is gone, before the sender returns. A
 * listener recognises one with From.
 */
#include "platform/controls/PressEvent.h"

#include <QCoreApplication>
#include <QWidget>

namespace seven {

PressEvent::PressEvent(Kind kind, QWidget const* control, QString caption, bool visible)
    : QEvent(EventType())
    , m_kind(kind)
    , m_control(control)
    , m_caption(std::move(caption))
    , m_visible(visible)
{
}

QEvent::Type PressEvent::EventType()
{
    // Registered once, on the first call; a fresh number each time would keep From from matching
    // events already made.
    static QEvent::Type const type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

PressEvent const* PressEvent::From(QEvent const& event)
{
    return event.type() == EventType() ? static_cast<PressEvent const*>(&event) : nullptr;
}

void PressEvent::SendBegins(QWidget& window)
{
    Send(window, Kind::Begins);
}

void PressEvent::SendEnds(QWidget& window, bool completed)
{
    Send(window, completed ? Kind::Completed : Kind::Failed);
}

void PressEvent::SendCaptionSet(QWidget& control, QString text)
{
    Send(*control.window(), Kind::CaptionSet, &control, std::move(text));
}

void PressEvent::SendVisibilitySet(QWidget& control, bool visible)
{
    Send(*control.window(), Kind::VisibilitySet, &control, {}, visible);
}

void PressEvent::Send(QWidget& window, Kind kind, QWidget const* control, QString caption, bool visible)
{
    PressEvent event(kind, control, std::move(caption), visible);
    QCoreApplication::sendEvent(&window, &event);
}

}
