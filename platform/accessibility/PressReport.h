#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QWidget;

namespace seven {

// What one press of a button did, told to a screen reader as one notice once
// the press's handler has run: the captions it gave labels, as they read on
// screen and in the order given (a caption set to the text it already had
// counts, as it is part of the result), then each picture it showed or hid
// (one left as it was is not told).
// Orca reads out neither a label's new name (it speaks a name change only of
// what has the focus, and Qt 6.4's bridge sends the label in place of the
// text) nor a picture's showing, so the press is told through the window's
// spoken notice instead. The report is a child of
// the window for as long as the press runs, where the press narrator
// (PressNarrator) finds it for the window's controls.
class PressReport final : public QObject {
    Q_OBJECT

public:
    explicit PressReport(QWidget& window);

    // The report of the press running in the control's window, if one runs.
    static PressReport* Of(QWidget const& control);

    void NoteCaption(QString const& text);
    void NoteVisibility(QWidget const& control, bool visible);

    // Tells the window's notice what the press did, if it did anything to tell.
    void Tell();

private:
    QString Text() const;

    QStringList m_captions;
    std::vector<std::pair<QWidget const*, QString>> m_visibility;
};

}
