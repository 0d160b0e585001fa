#pragma once

#include <QAccessibleWidget>

namespace seven {

// What assistive technology learns about the controls Qt takes for plain
// widgets: a window is a window, a label is static text, and a picture is a
// graphic, named and described by its window's class since it carries no
// text of its own.
class ControlAccessible final : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, QAccessible::Role role);

    // Qt asks this for the interface of each object; windows, labels,
    // pictures and spoken notices get one of ours, every other widget keeps
    // Qt's own.
    static QAccessibleInterface* Create(QString const& className, QObject* object);
};

}
