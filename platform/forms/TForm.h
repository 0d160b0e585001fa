#pragma once

#include "platform/controls/TWinControl.h"
#include "platform/controls/WidgetControl.h"

#include <QWidget>

class QScrollArea;

namespace seven {

class FormClientArea;

// A top-level window. Its Left, Top, Width and Height are the outer box on
// the screen, frame and caption included; its controls sit on a client area
// that scrolls when the window is made smaller than they need. Its own state
// is the outer box (Qt knows a window's frame only once it is on screen, and
// holds no size outside 0 to QWIDGETSIZE_MAX), whether that box still waits
// for the window manager's frame, and the stored density and text height,
// which Qt has no notion of.
class TForm : public WidgetControl<QWidget, TWinControl> {
public:
    TForm();
    ~TForm() override;

    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    QWidget& ClientArea() override;
    QRect BoundsRect() const override { return m_outerBox; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(QString caption) { setWindowTitle(caption); }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int pixelsPerInch) { m_pixelsPerInch = pixelsPerInch; }
    int TextHeight() const { return m_textHeight; }
    void SetTextHeight(int textHeight) { m_textHeight = textHeight; }

    void Show();
    void Loaded() override;

protected:
    bool event(QEvent* event) override;
    void ApplyBounds(QRect const& bounds) override;
    void AppearanceChanged() override;

private:
    QMargins FrameMargins() const;
    void FitOuterSizeOnceFrameIsKnown();
    void OrderTabs();
    // Rescales the layout, stored for PixelsPerInch, to a screen of the given density.
    void ScaleForDensity(int screenPixelsPerInch);
    void ScaleControls(int multiplier, int divisor);

    QScrollArea* m_scroller;
    FormClientArea* m_client;
    QRect m_outerBox;
    int m_pixelsPerInch { 96 };
    int m_textHeight { 13 };
    bool m_outerSizePending { true };
};

}
