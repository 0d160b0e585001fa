#pragma once

#include <QMap>
#include <QString>

class QWidget;

namespace seven {

struct TFormClass;

// What a window tells a screen reader when a press shows or hides one of its
// controls, by the control's name, as the window's class gives it.
class VisibilityNotices final {
public:
    VisibilityNotices() = default;
    explicit VisibilityNotices(TFormClass const& formClass);

    // Empty for a control with nothing to tell.
    QString For(QWidget const& control, bool visible) const;

private:
    struct Notices {
        QString shown;
        QString hidden;
    };
    QMap<QString, Notices> m_notices;
};

}
