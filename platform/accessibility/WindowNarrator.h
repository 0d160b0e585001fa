#pragma once

#include "platform/accessibility/PressReport.h"
#include "platform/accessibility/SpokenNotice.h"
#include "platform/accessibility/VisibilityNotices.h"

#include <QObject>

#include <vector>

class QWidget;

namespace seven {

class PressEvent;

// Tells a screen reader what each press in one window did, once the press's
// handler has run to its end, as one notice through the window's spoken
// notice: it watches the events the window's controls send it (PressEvent)
// and keeps a report of the press under way. A press that fails tells
// nothing; one run inside another is told as part of the outer one.
// Orca reads out neither a label's new name (it speaks a name change only of
// what has the focus, and Qt 6.4's bridge sends the label in place of the
// text) nor a picture's showing, which is why a press is told this way.
class WindowNarrator final : public QObject {
    Q_OBJECT

public:
    // Made once for a window, which owns it as its Qt parent: what the
    // window's class says a shown or hidden control tells, if it says anything.
    static WindowNarrator& Attach(QWidget& window, VisibilityNotices visibility = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowNarrator(QWidget& window, VisibilityNotices visibility);

    void Hear(PressEvent const& event);
    void EndPress(bool completed);

    SpokenNotice m_notice;
    VisibilityNotices m_visibility;
    // The press under way last, with any it runs inside.
    std::vector<PressReport> m_presses;
};

}
