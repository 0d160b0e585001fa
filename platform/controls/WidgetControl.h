#pragma once

#include "platform/controls/TControl.h"

namespace seven {

// A control that is the Qt widget QtWidget: the compiler joins the two, so
// Widget() is this very object whatever the order of the bases. It keeps no
// state of its own. A control placed on a parent is made as the parent's
// child and shown with it from birth, so that Qt's explicit hidden state is
// its Visible.
template <class QtWidget, class Control = TControl>
class WidgetControl : public QtWidget, public Control {
public:
    explicit WidgetControl(QWidget* parent = nullptr)
        : QtWidget(parent)
    {
        if (parent)
            QtWidget::setVisible(true);
    }

    QWidget& Widget() final { return *this; }
    QWidget const& Widget() const final { return *this; }
};

}
