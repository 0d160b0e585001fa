#pragma once

#include "platform/TControl.h"

#include <QWidget>

namespace seven {

// Hands each event of a control's widget to the control before the widget
// sees it, for what all controls share: showing and closing the hint.
class TControlEvents final : public QObject {
public:
    TControlEvents(TControl& control, QWidget& widget)
        : m_control(control)
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return m_control.HandleControlEvent(event); }

private:
    TControl& m_control;
};

}
