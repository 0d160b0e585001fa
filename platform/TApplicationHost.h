#pragma once

#include <QApplication>

namespace seven {

// Qt's application, with two changes: an exception that escapes an event is
// caught at the dispatch and handed to the program's failure report, since
// Qt's own code must never be unwound; and a key press takes a tool-tip down
// at once, as a mouse press already does in Qt.
class TApplicationHost final : public QApplication {
public:
    TApplicationHost(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}
