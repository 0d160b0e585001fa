#pragma once

#include <QAccessibleObject>

namespace seven {

class SpokenNotice;

// What assistive technology sees of a window's spoken notice: a notification
// named by its text, a child of the window with no place on the screen.
class NoticeAccessible final : public QAccessibleObject {
public:
    explicit NoticeAccessible(SpokenNotice& notice);

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(QAccessibleInterface const* child) const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    SpokenNotice& Notice() const;
};

}
