#pragma once

#include "platform/TControl.h"
#include "platform/TControlEvents.h"

namespace seven {

// A control that is the Qt widget QtWidget: the compiler joins the two, so
// Widget() is this very object whatever the order of the bases. It keeps no
// state of its own. The event filter is a member, so it is gone before the
// control's parts are taken down, and no event reaches a control half gone.
template <class QtWidget, class Control = TControl>
class TWidgetControl : public QtWidget, public Control {
public:
    explicit TWidgetControl(TComponent* owner)
        : Control(owner)
    {
    }

    QWidget& Widget() final { return *this; }
    QWidget const& Widget() const final { return *this; }

private:
    TControlEvents m_events { *this, *this };
};

}
