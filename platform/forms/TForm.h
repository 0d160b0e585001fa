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
// holds no size outside 0 to QWIDGETSIZE_MAX), how far the window still
// follows the window manager's frame to keep that box, and the stored density
// and text height, which Qt has no notion of.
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
    bool nativeEvent(QByteArray const& eventType, void* message, qintptr* result) override;

private:
    // What made the window look at its frame again.
    enum class FrameCheck {
        Shown,
        WindowSystemReport,
        ProgramChange,
        PropertyNotice
    };

    QMargins FrameMargins() const;
    QRect OuterBoxOnScreen() const;
    void FollowFrame(FrameCheck check);
    void StopFollowingFrame();
    void CheckFrameOnceQtHasReadIt();
    void OrderTabs();
    // Rescales the layout, stored for PixelsPerInch, to a screen of the given density.
    void ScaleForDensity(int screenPixelsPerInch);
    void ScaleControls(int multiplier, int divisor);

    QScrollArea* m_scroller;
    FormClientArea* m_client;
    QRect m_outerBox;
    int m_pixelsPerInch { 96 };
    int m_textHeight { 13 };
    // The frame the outer box was last fitted to (none until the window is
    // framed), the client area's box before that fit, and whether the outer
    // box is still kept against changes of the frame.
    QMargins m_fittedFrame;
    QRect m_clientBeforeFit;
    bool m_followsFrame { true };
    bool m_applyingBounds { false };
    bool m_frameCheckQueued { false };
};

}
