#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class QWidget;

namespace seven {

// What a window tells a screen reader when a press shows or hides one of its
// controls, by the control's name, as the window's class gives it. A child
// of the window, made the first time it is asked for.
class VisibilityNotices final : public QObject {
    Q_OBJECT

public:
    explicit VisibilityNotices(QWidget& window);

    static VisibilityNotices& Of(QWidget& window);

    void Set(QString const& component, QString shown, QString hidden);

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
