/*
 * Keeps a control's box and visibility in its Qt widget, and its colour, font and hint here. The
 * setters of the four box values meet in SetBounds, which drops an unchanged box and hands others
 * to the virtual ApplyBounds. Colour and ShowHint are looked up through the parents at each call,
 * whereas a parent's font is copied down. Font and colour changes lead to AppearanceChanged and
 * then run on through the children by TakeParentAppearance.
 */
#include "platform/controls/TControl.h"

#include "platform/controls/PressEvent.h"
#include "platform/core/TPropertyTable.h"
#include "platform/core/ValueReaders.h"
#include "platform/palette/ScreenColours.h"

#include <QWidget>

#include <algorithm>

namespace seven {

TControl::TControl()
{
    // Callers can change the font through the reference Font() returns, so this hook is how the
    // control learns of it.
    m_font.SetOnChange([this] { OwnFontChanged(); });
}

TPropertyTable const& TControl::ClassProperties()
{
    static TPropertyTable const table = TPropertiesOf<TControl>()
                                            .Integer("Left", &TControl::SetLeft)
                                            .Integer("Top", &TControl::SetTop)
                                            .Integer("Width", &TControl::SetWidth)
                                            .Integer("Height", &TControl::SetHeight)
                                            .Boolean("Visible", &TControl::SetVisible)
                                            .Add("Color", &TControl::SetColor, TColor::Read)
                                            .Boolean("ParentColor", &TControl::SetParentColor)
                                            .Nested("Font", static_cast<TFont& (TControl::*)()>(&TControl::Font))
                                            .Boolean("ParentFont", &TControl::SetParentFont)
                                            .Add("Hint", &TControl::SetHint, ReadText)
                                            .Boolean("ShowHint", &TControl::SetShowHint)
                                            .Boolean("ParentShowHint", &TControl::SetParentShowHint)
                                            .Build();
    return table;
}

int TControl::WithinWidgetLimit(int value)
{
    // With both at the limit, left plus width is 16777215 + 16777215 = 33554430, far inside int.
    // Negative values pass, down to the same limit.
    return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

TControl* TControl::Parent() const
{
    // Plain Qt widgets in between fail the cast and are passed over; with no control above, the
    // result is null.
    for (QWidget* ancestor = Widget().parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* control = dynamic_cast<TControl*>(ancestor))
            return control;
    }
    return nullptr;
}

std::vector<TControl*> TControl::Controls()
{
    std::vector<TControl*> controls;
    for (auto* child : ClientArea().children()) {
        if (auto* control = dynamic_cast<TControl*>(child))
            controls.push_back(control);
    }
    return controls;
}

TControl* TControl::FindControl(QString const& name)
{
    // Casting null gives null, so an unknown name and a plain widget of that name both end as
    // null.
    return dynamic_cast<TControl*>(ClientArea().findChild<QWidget*>(name, Qt::FindDirectChildrenOnly));
}

void TControl::SetLeft(int left)
{
    SetBounds(QRect(WithinWidgetLimit(left), Top(), Width(), Height()));
}

void TControl::SetTop(int top)
{
    SetBounds(QRect(Left(), WithinWidgetLimit(top), Width(), Height()));
}

void TControl::SetWidth(int width)
{
    SetBounds(QRect(Left(), Top(), WithinWidgetLimit(width), Height()));
}

void TControl::SetHeight(int height)
{
    SetBounds(QRect(Left(), Top(), Width(), WithinWidgetLimit(height)));
}

QRect TControl::BoundsRect() const
{
    return Widget().geometry();
}

void TControl::SetBounds(QRect bounds)
{
    if (BoundsRect() == bounds)
        return;
    ApplyBounds(bounds);
}

void TControl::ApplyBounds(QRect const& bounds)
{
    Widget().setGeometry(bounds);
}

bool TControl::Visible() const
{
    // isHidden() tells of the control's own state: one left shown inside a hidden parent still
    // counts as visible.
    return !Widget().isHidden();
}

void TControl::SetVisible(bool visible)
{
    // A window shows and hides itself when it is run and closed.
    if (Visible() == visible || !Parent())
        return;
    // Sent before the widget changes, so a listener still finds the old state on the control and
    // the new one in the event.
    if (!Loading())
        PressEvent::SendVisibilitySet(Widget(), visible);
    Widget().setVisible(visible);
}

namespace {

ScreenColours* screenColours = nullptr;

}

void TControl::DrawOn(ScreenColours* colours)
{
    screenColours = colours;
}

void TControl::NoteDrawnColours(std::initializer_list<QColor> colours)
{
    if (!screenColours)
        return;
    std::vector<QRgb> drawn;
    for (auto const& colour : colours)
        drawn.push_back(colour.rgb());
    screenColours->AddWindowColours(drawn);
}

TColor TControl::Color() const
{
    auto const* parent = Parent();
    // m_color is kept while the parent's colour is in use, so clearing ParentColor brings the
    // stored colour back.
    return m_parentColor && parent ? parent->Color() : m_color;
}

void TControl::SetColor(TColor color)
{
    m_color = color;
    m_parentColor = false;
    TakeParentAppearance();
}

void TControl::SetParentColor(bool parentColor)
{
    if (m_parentColor == parentColor)
        return;
    m_parentColor = parentColor;
    TakeParentAppearance();
}

void TControl::SetParentFont(bool parentFont)
{
    if (m_parentFont == parentFont)
        return;
    // Turning ParentFont off leaves m_font as last copied, so the control keeps the font it had.
    m_parentFont = parentFont;
    TakeParentAppearance();
}

bool TControl::ShowHint() const
{
    auto const* parent = Parent();
    return m_parentShowHint && parent ? parent->ShowHint() : m_showHint;
}

void TControl::SetShowHint(bool showHint)
{
    m_showHint = showHint;
    m_parentShowHint = false;
}

void TControl::SetHint(QString hint)
{
    m_hint = std::move(hint);
    // What the tool-tip would say describes the control to a screen reader.
    Widget().setAccessibleDescription(ShortHint());
}

void TControl::SetParentShowHint(bool parentShowHint)
{
    m_parentShowHint = parentShowHint;
}

QString TControl::ShortHint() const
{
    // "Save|Saves the file" gives "Save"; a hint without a bar comes back whole.
    return m_hint.section(QLatin1Char('|'), 0, 0);
}

void TControl::OwnFontChanged()
{
    // A font of its own, even an unchanged copy, detaches the control from its parent's.
    m_parentFont = false;
    AppearanceChanged();
    for (auto* child : Controls())
        child->TakeParentAppearance();
}

void TControl::TakeParentAppearance()
{
    auto const* parent = Parent();
    if (m_parentFont && parent) {
        // Copy without detaching: assigning the font must not clear ParentFont.
        m_font.SetOnChange(nullptr);
        m_font.Assign(parent->Font());
        // Without the hook, later changes to this font would neither detach it nor reach the
        // children.
        m_font.SetOnChange([this] { OwnFontChanged(); });
    }
    AppearanceChanged();
    // Must follow the font copy above, since the children copy from this control's font.
    for (auto* child : Controls())
        child->TakeParentAppearance();
}

}
