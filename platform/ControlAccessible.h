#pragma once

#include <QAccessibleWidget>

namespace seven {

// What assistive technology learns about the controls Qt takes for plain
// widgets: a window is a window, a label is static text, and a picture is a
// graphic named and described in the window's language, since it carries no
// text of its own.
class ControlAccessible final : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, QAccessible::Role role);

    // Qt asks this for the interface of each object; windows, labels,
    // pictures and spoken notices get one of ours, every other widget keeps
    // Qt's own.
    static QAccessibleInterface* Create(QString const& className, QObject* object);

    // What a screen reader is told when the control is shown or hidden:
    // something only for a picture.
    static QString VisibilityNotice(QWidget const& control, bool visible);

    QString text(QAccessible::Text kind) const override;
};

}
