#pragma once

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
// Qt's bridge sends a label's new name with the label in place of the text,
// and Orca reads out neither that nor a picture's showing, so the press is
// told through the window's spoken notice instead. Reports nest, on the
// event thread; the innermost one takes the notes.
class PressReport {
public:
    explicit PressReport(QWidget& window);
    ~PressReport();
    PressReport(PressReport const&) = delete;
    PressReport& operator=(PressReport const&) = delete;

    // Tells the window's notice what the press did, if it did anything to tell.
    void Tell();

    static void NoteCaption(QString const& text);
    static void NoteVisibility(QWidget const& control, bool visible);

private:
    QString Text() const;

    static inline PressReport* s_current = nullptr;
    PressReport* m_outer;
    QWidget& m_window;
    QStringList m_captions;
    std::vector<std::pair<QWidget const*, QString>> m_visibility;
};

}
