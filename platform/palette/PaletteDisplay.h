#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QEvent;
class QObject;
class QWidget;

namespace seven {

class ScreenColours;
class PaletteScreen;

// Shows the program's windows on an X screen of 256 colours. Qt's raster
// backing store has no pixel format for such a screen and paints nothing
// there, so Qt's own pass paints nothing at all, and after it the window is
// rendered into an image and put on the screen through the colour map.
class PaletteDisplay final {
public:
    using Delivery = std::function<bool()>;

    // Null unless the application runs on an X screen of 8 bits per pixel.
    static std::unique_ptr<PaletteDisplay> ForApplication(ScreenColours const& colours);

    explicit PaletteDisplay(std::unique_ptr<PaletteScreen> screen);
    ~PaletteDisplay();
    PaletteDisplay(PaletteDisplay const&) = delete;
    PaletteDisplay& operator=(PaletteDisplay const&) = delete;

    // Delivers one event through Qt; a repaint of a window is followed by
    // the window's own picture.
    bool Deliver(QObject* receiver, QEvent* event, Delivery const& deliver);

private:
    static QWidget* RepaintedWindow(QObject* receiver, QEvent const& event);
    // A hidden window's colours are no longer asked of the screen.
    void ForgetHidden(QObject* receiver);
    // Qt's pass into its own backing store cannot paint on this screen; the
    // painters' complaints from that pass alone are dropped.
    static void FilterMessage(QtMsgType type, QMessageLogContext const& context, QString const& message);
    void Present(QWidget& window);

    std::unique_ptr<PaletteScreen> m_screen;
    // True while Qt repaints a window into its own backing store, where
    // every paint would fail: its paint events are not delivered.
    bool m_inQtRepaint { false };
    // Whether Qt's pass had anything to paint.
    bool m_qtPainted { false };

    static PaletteDisplay* s_active;
    static QtMessageHandler s_previousHandler;
};

}
