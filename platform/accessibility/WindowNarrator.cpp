/*
 * Turns the press events that reach one window into spoken text. The event filter hands them to
 * Hear, which keeps a stack of reports: a beginning press pushes one, captions and visibility go
 * to the top one, and an ending press pops it. Text is told when the outermost press completes.
 */
#include "platform/accessibility/WindowNarrator.h"

#include "platform/controls/PressEvent.h"

#include <QWidget>

namespace seven {

WindowNarrator::WindowNarrator(QWidget& window, VisibilityNotices visibility)
    : QObject(&window)
    , m_notice(window)
    , m_visibility(std::move(visibility))
{
    window.installEventFilter(this);
}

WindowNarrator& WindowNarrator::Attach(QWidget& window, VisibilityNotices visibility)
{
    return *new WindowNarrator(window, std::move(visibility));
}

bool WindowNarrator::eventFilter(QObject* watched, QEvent* event)
{
    if (auto const* press = PressEvent::From(*event))
        Hear(*press);
    // The base returns false, so the window still gets the event.
    return QObject::eventFilter(watched, event);
}

void WindowNarrator::Hear(PressEvent const& event)
{
    switch (event.What()) {
    case PressEvent::Kind::Begins:
        m_presses.emplace_back();
        return;
    case PressEvent::Kind::Completed:
    case PressEvent::Kind::Failed:
        EndPress(event.What() == PressEvent::Kind::Completed);
        return;
    case PressEvent::Kind::CaptionSet:
        // Outside a press there is no report to add to, and back() needs a non-empty vector.
        if (!m_presses.empty())
            m_presses.back().NoteCaption(event.Caption());
        return;
    case PressEvent::Kind::VisibilitySet:
        if (m_presses.empty())
            return;
        if (QString notice = m_visibility.For(*event.Control(), event.Visible()); !notice.isEmpty())
            m_presses.back().NoteVisibility(*event.Control(), std::move(notice));
        return;
    }
}

void WindowNarrator::EndPress(bool completed)
{
    if (m_presses.empty())
        return;
    // Taken off the stack first, so that back() below is the enclosing press. A failed inner press
    // is dropped while the outer one goes on.
    PressReport const report = std::move(m_presses.back());
    m_presses.pop_back();
    if (!completed)
        return;
    if (!m_presses.empty()) {
        m_presses.back().Absorb(report);
        return;
    }
    if (QString text = report.Text(); !text.isEmpty())
        m_notice.Tell(std::move(text));
}

}
