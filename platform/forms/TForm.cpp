#include "platform/forms/TForm.h"

#include "platform/core/TPropertyTable.h"
#include "platform/core/ValueReaders.h"
#include "platform/forms/FormClientArea.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollArea>
#include <QVBoxLayout>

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
        if (m_outerSizePending)
            FitOuterSizeOnceFrameIsKnown();
        else if (isVisible())
            m_outerBox = frameGeometry();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm::ApplyBounds(QRect const& bounds)
{
    m_outerBox = bounds;
    // Qt places a window by its frame but sizes it by its client area.
    QMargins const frame = FrameMargins();
    move(bounds.topLeft());
    resize(bounds.width() - frame.left() - frame.right(), bounds.height() - frame.top() - frame.bottom());
}

QMargins TForm::FrameMargins() const
{
    QRect const outer = frameGeometry();
    QRect const inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
}

void TForm::FitOuterSizeOnceFrameIsKnown()
{
    // The window manager adds the frame only once the window is on screen;
    // until then its size is unknown and the outer size cannot be met.
    if (!isVisible() || FrameMargins().isNull())
        return;
    m_outerSizePending = false;
    ApplyBounds(BoundsRect());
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
