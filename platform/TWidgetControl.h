#pragma once

#include "platform/TControl.h"

namespace seven {

// A control that is the Qt widget QtWidget: the compiler joins the two, so
// Widget() is this very object whatever the order of the bases. It keeps no
// state of its own.
template <class QtWidget, class Control = TControl>
class TWidgetControl : public QtWidget, public Control {
public:
    explicit TWidgetControl(TComponent* owner)
        : Control(owner)
    {
    }

    QWidget& Widget() final { return *this; }
    QWidget const& Widget() const final { return *this; }
};

}
