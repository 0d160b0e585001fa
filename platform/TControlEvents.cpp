#include "platform/TControlEvents.h"

#include "platform/TControl.h"

#include <QWidget>

namespace seven {

TControlEvents::TControlEvents(TControl& control, QWidget& widget)
    : m_control(control)
{
    widget.installEventFilter(this);
}

bool TControlEvents::eventFilter(QObject*, QEvent* event)
{
    return m_control.HandleControlEvent(event);
}

}
