#pragma once

#include <QApplication>

#include <memory>

namespace seven {

class TPaletteDisplay;

// Qt's application, with one change: an exception that escapes an event is
// caught at the dispatch and handed to the program's failure report, since
// Qt's own code must never be unwound.
class TApplicationHost final : public QApplication {
public:
    TApplicationHost(int& argc, char** argv);
    ~TApplicationHost() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<TPaletteDisplay> m_paletteDisplay;
};

}
