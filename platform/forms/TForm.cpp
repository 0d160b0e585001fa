#include "platform/forms/TForm.h"

#include "platform/core/TPropertyTable.h"
#include "platform/core/ValueReaders.h"
#include "platform/forms/FormClientArea.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <xcb/xproto.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace seven {

namespace {

// The layout is scaled by ratios of the stored density and text height, so a
// description must give both above zero.
int ReadPositive(TPropertyValue const& value, TReadContext const&)
{
    int const number = value.AsInteger();
    if (number <= 0)
        throw EReadError("Positive value expected");
    return number;
}

// value * multiplier / divisor, worked out wide and held within int.
int Scaled(int value, int multiplier, int divisor)
{
    std::int64_t const scaled = std::int64_t { value } * multiplier / divisor;
    return static_cast<int>(std::clamp<std::int64_t>(scaled, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An X event telling of a changed property (its high bit only says whether
// another client sent it).
bool IsPropertyNotice(void const* message)
{
    auto const* event = static_cast<xcb_generic_event_t const*>(message);
    return (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
}

}

TForm::TForm()
    : m_scroller(new QScrollArea(this))
    , m_client(new FormClientArea(*this, m_scroller))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroller);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_scroller->setWidgetResizable(true);
    m_scroller->setWidget(m_client);
}

TForm::~TForm() = default;

TPropertyTable const& TForm::ClassProperties()
{
    static TPropertyTable const table = TPropertiesOf<TForm>(&TWinControl::ClassProperties())
                                            .Add("Caption", &TForm::SetCaption, ReadText)
                                            .Add("PixelsPerInch", &TForm::SetPixelsPerInch, ReadPositive)
                                            .Add("TextHeight", &TForm::SetTextHeight, ReadPositive)
                                            .Ignored("OldCreateOrder", &TPropertyValue::AsBoolean)
                                            .Build();
    return table;
}

QWidget& TForm::ClientArea()
{
    return *m_client;
}

void TForm::Show()
{
    show();
}

void TForm::Loaded()
{
    TWinControl::Loaded();
    OrderTabs();
    ScaleForDensity(logicalDpiY());
}

void TForm::ScaleForDensity(int screenPixelsPerInch)
{
    if (screenPixelsPerInch == m_pixelsPerInch)
        return;
    Font().SetHeight(Scaled(Font().Height(), screenPixelsPerInch, m_pixelsPerInch));
    // The height of "0" is that of the font's character cell: its ascent and
    // its descent, each in whole pixels. (Qt's box for a line of text rounds
    // their fractional sum up instead, a pixel taller at some sizes.)
    int const textHeight = QFontMetrics(Font().ToQFont()).height();
    if (textHeight != m_textHeight)
        ScaleControls(textHeight, m_textHeight);
    m_pixelsPerInch = screenPixelsPerInch;
    m_textHeight = textHeight;
}

void TForm::ScaleControls(int multiplier, int divisor)
{
    auto scale = [&](int value) { return WithinWidgetLimit(Scaled(value, multiplier, divisor)); };
    for (auto* control : Controls()) {
        QRect const box = control->BoundsRect();
        int const left = scale(box.left());
        int const top = scale(box.top());
        int const right = scale(box.left() + box.width());
        int const bottom = scale(box.top() + box.height());
        control->SetBounds(QRect(left, top, right - left, bottom - top));
        if (!control->ParentFont())
            control->Font().SetHeight(scale(control->Font().Height()));
    }
}

bool TForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        if (m_followsFrame)
            FollowFrame(event->type() == QEvent::Show ? FrameCheck::Shown
                    : event->spontaneous()            ? FrameCheck::WindowSystemReport
                                                      : FrameCheck::ProgramChange);
        else if (isVisible())
            m_outerBox = OuterBoxOnScreen();
        break;
    case QEvent::WindowStateChange:
        // Maximised or full screen, the window manager sizes the window;
        // minimised (as GNOME also says of a window it has yet to show), it
        // keeps its box, fitted on its return to any frame changed meanwhile.
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            StopFollowingFrame();
        else if (m_followsFrame)
            FollowFrame(FrameCheck::Shown);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool TForm::nativeEvent(QByteArray const& eventType, void* message, qintptr* result)
{
    // Qt tells a window nothing when only its frame changes, which the window
    // manager says in a property of the window (_NET_FRAME_EXTENTS).
    if (m_followsFrame && eventType == "xcb_generic_event_t" && IsPropertyNotice(message))
        CheckFrameOnceQtHasReadIt();
    return QWidget::nativeEvent(eventType, message, result);
}

void TForm::CheckFrameOnceQtHasReadIt()
{
    // Qt reads the property after this window has seen the event.
    if (m_frameCheckQueued)
        return;
    m_frameCheckQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_frameCheckQueued = false;
            if (m_followsFrame)
                FollowFrame(FrameCheck::PropertyNotice);
        },
        Qt::QueuedConnection);
}

void TForm::ApplyBounds(QRect const& bounds)
{
    m_outerBox = bounds;
    QMargins const frame = FrameMargins();
    m_fittedFrame = frame;
    m_clientBeforeFit = geometry();
    QScopedValueRollback const applying(m_applyingBounds, true);
    if (frame.isNull()) {
        // Placed by its frame, whatever frame the window manager gives it.
        move(bounds.topLeft());
        resize(bounds.size());
    } else {
        // The client area inside the frame the window has now: Qt's own
        // offset of it, used by move(), is renewed only as the window moves.
        setGeometry(bounds.marginsRemoved(frame));
    }
}

QMargins TForm::FrameMargins() const
{
    QWindow const* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

QRect TForm::OuterBoxOnScreen() const
{
    return geometry().marginsAdded(FrameMargins());
}

void TForm::FollowFrame(FrameCheck check)
{
    if (m_applyingBounds || !isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // The window manager adds the frame only once the window is on screen,
    // and may change it later (GNOME first frames a window slow to start
    // with borders it then takes away): the outer box is fitted to each new
    // frame.
    QMargins const frame = FrameMargins();
    if (frame.isNull())
        return;
    if (frame != m_fittedFrame) {
        ApplyBounds(m_outerBox);
        return;
    }
    if (check == FrameCheck::Shown || check == FrameCheck::PropertyNotice)
        return;
    QRect const client = geometry();
    QRect const fitted = m_outerBox.marginsRemoved(frame);
    if (check == FrameCheck::WindowSystemReport) {
        // What the window system reports after a fit may have been sent
        // before it: each of its place and size is then the window's before
        // the fit or after it.
        bool const placeOfTheFit = client.topLeft() == fitted.topLeft() || client.topLeft() == m_clientBeforeFit.topLeft();
        bool const sizeOfTheFit = client.size() == fitted.size() || client.size() == m_clientBeforeFit.size();
        if (placeOfTheFit && sizeOfTheFit)
            return;
    } else if (client == fitted) {
        return;
    }
    // Moved or resized by the user or by the program itself: from now on the
    // window's box is theirs, whatever the frame does.
    StopFollowingFrame();
}

void TForm::StopFollowingFrame()
{
    m_followsFrame = false;
    if (isVisible())
        m_outerBox = OuterBoxOnScreen();
}

void TForm::OrderTabs()
{
    std::vector<TWinControl*> focusable;
    for (auto* control : Controls()) {
        if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->TabStop())
            focusable.push_back(windowed);
    }
    std::ranges::stable_sort(focusable, {}, &TWinControl::TabOrder);
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(&focusable[i - 1]->Widget(), &focusable[i]->Widget());
    // Qt's focus chain is a ring, which says nothing of where it starts: the
    // control first in the tab order is named as the one to focus on activation.
    if (!focusable.empty())
        focusable.front()->Widget().setFocus();
}

void TForm::AppearanceChanged()
{
    // The window's own widgets take its font, the one its buttons draw with:
    // the scroll area measures its text line even with no text to show, and
    // with Qt's default font that would load a face nothing draws.
    setFont(Font().ToQFont());
    m_client->update();
}

}
