#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QWidget;

namespace seven {

// What one press did, as one notice for a screen reader: the captions it
// gave labels, as they read on screen and in the order given (a caption set
// to the text it already had counts, as it is part of the result), then what
// it told of each control it showed or hid, as the control ends up.
class PressReport final {
public:
    void NoteCaption(QString const& text);
    void NoteVisibility(QWidget const& control, QString notice);
    // What a press run inside this one did, as part of this one's result.
    void Absorb(PressReport const& inner);

    // Empty when the press did nothing to tell.
    QString Text() const;

private:
    QStringList m_captions;
    std::vector<std::pair<QWidget const*, QString>> m_visibility;
};

}
