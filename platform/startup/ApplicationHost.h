#pragma once

#include "platform/palette/ScreenColours.h"

#include <QApplication>

#include <memory>

namespace seven {

class PaletteDisplay;

// Qt's application, with these changes:
// - an exception that escapes an event is caught at the dispatch and handed
//   to the program's failure report, since Qt's own code must never be unwound;
// - a key press takes a tool-tip down at once, as a mouse press already does;
// - on an 8-bit colour screen, where Qt's painter cannot draw, windows are
//   shown through the palette display.
// PlatformStartUp makes it, and says what is done before and while it starts.
class ApplicationHost final : public QApplication {
public:
    ApplicationHost(int& argc, char** argv);
    ~ApplicationHost() override;

    bool notify(QObject* receiver, QEvent* event) override;

    ScreenColours& Colours() { return m_colours; }

private:
    // Read once, as the platform opens; the picture decoder and the palette
    // display both go by it.
    ScreenColours m_colours;
    std::unique_ptr<PaletteDisplay> m_paletteDisplay;
};

}
