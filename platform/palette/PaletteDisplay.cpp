#include "platform/palette/PaletteDisplay.h"

#include "platform/palette/PaletteScreen.h"
#include "platform/palette/ScreenColours.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace seven {

namespace {

// The roles in which the program's widgets and Qt's style draw their faces,
// text and frames; the style's other shades, like the edges of letters,
// show in the nearest of these.
constexpr QPalette::ColorRole DrawnRoles[] = {
    QPalette::Window,
    QPalette::WindowText,
    QPalette::Base,
    QPalette::Text,
    QPalette::Button,
    QPalette::ButtonText,
    QPalette::Light,
    QPalette::Midlight,
    QPalette::Mid,
    QPalette::Dark,
    QPalette::Shadow,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::ToolTipBase,
    QPalette::ToolTipText,
};

void AddPaletteColours(QWidget const& widget, std::vector<QRgb>& colours)
{
    for (auto const role : DrawnRoles) {
        QRgb const colour = widget.palette().color(QPalette::Active, role).rgb();
        if (std::find(colours.begin(), colours.end(), colour) == colours.end())
            colours.push_back(colour);
    }
}

// The colours of the style's scheme that the window's widgets are drawn in,
// as their palettes hold them (a button's caption colour among them), which
// the window must show exactly beside those its controls fill and write in.
std::vector<QRgb> OwnColours(QWidget const& window)
{
    std::vector<QRgb> colours;
    AddPaletteColours(window, colours);
    for (auto const* child : window.findChildren<QWidget*>())
        if (child->isVisible())
            AddPaletteColours(*child, colours);
    return colours;
}

}

PaletteDisplay* PaletteDisplay::s_active = nullptr;
QtMessageHandler PaletteDisplay::s_previousHandler = nullptr;

std::unique_ptr<PaletteDisplay> PaletteDisplay::ForApplication(ScreenColours const& colours)
{
    if (!colours.HasPalette())
        return nullptr;
    auto paletteScreen = PaletteScreen::OfApplication(colours);
    if (!paletteScreen)
        return nullptr;
    return std::make_unique<PaletteDisplay>(std::move(paletteScreen));
}

PaletteDisplay::PaletteDisplay(std::unique_ptr<PaletteScreen> screen)
    : m_screen(std::move(screen))
{
    s_active = this;
    s_previousHandler = qInstallMessageHandler(&PaletteDisplay::FilterMessage);
}

PaletteDisplay::~PaletteDisplay()
{
    qInstallMessageHandler(s_previousHandler);
    s_active = nullptr;
}

bool PaletteDisplay::Deliver(QObject* receiver, QEvent* event, Delivery const& deliver)
{
    if (m_inQtRepaint && event->type() == QEvent::Paint && receiver->isWidgetType()) {
        m_qtPainted = true;
        return true;
    }
    if (event->type() == QEvent::Hide)
        ForgetHidden(receiver);
    QWidget* window = RepaintedWindow(receiver, *event);
    if (!window)
        return deliver();
    bool delivered = false;
    bool painted = false;
    {
        QScopedValueRollback<bool> const repainting(m_inQtRepaint, true);
        QScopedValueRollback<bool> const tried(m_qtPainted, false);
        delivered = deliver();
        painted = m_qtPainted;
    }
    // Qt answers an expose from its backing store without a paint where it
    // holds one, as when the window is restored from an icon; the window on
    // the screen has lost its pixels all the same.
    if (painted || event->type() == QEvent::Expose)
        Present(*window);
    return delivered;
}

// Qt repaints a window of widgets when the window asks for an update, and
// when its window on the screen is exposed or gets a paint event.
QWidget* PaletteDisplay::RepaintedWindow(QObject* receiver, QEvent const& event)
{
    auto const type = event.type();
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return type == QEvent::UpdateRequest && widget->isWindow() ? widget : nullptr;
    if (type != QEvent::UpdateRequest && type != QEvent::Expose && type != QEvent::Paint)
        return nullptr;
    auto const windows = QApplication::topLevelWidgets();
    auto const shown = std::find_if(windows.begin(), windows.end(), [receiver](QWidget* widget) { return widget->windowHandle() == receiver; });
    return shown == windows.end() ? nullptr : *shown;
}

void PaletteDisplay::ForgetHidden(QObject* receiver)
{
    auto const* widget = qobject_cast<QWidget*>(receiver);
    if (widget && widget->isWindow() && widget->windowHandle())
        m_screen->Forget(static_cast<std::uint32_t>(widget->windowHandle()->winId()));
}

void PaletteDisplay::FilterMessage(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    bool const fromQtRepaint = s_active && s_active->m_inQtRepaint;
    if (fromQtRepaint && type == QtWarningMsg && message.startsWith(QLatin1String("QPainter::")))
        return;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

void PaletteDisplay::Present(QWidget& window)
{
    // The window on the screen may have been made anew since the widget was
    // shown (a tool-tip's is), so its id is asked of it each time.
    auto* const handle = window.windowHandle();
    if (!window.isVisible() || !handle || !handle->isExposed())
        return;
    qreal const ratio = handle->devicePixelRatio();
    QImage picture((QSizeF(window.size()) * ratio).toSize(), QImage::Format_RGB32);
    if (picture.isNull())
        return;
    picture.setDevicePixelRatio(ratio);
    window.render(&picture);
    m_screen->Put(static_cast<std::uint32_t>(handle->winId()), picture, OwnColours(window));
}

}
