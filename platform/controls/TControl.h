#pragma once

#include "platform/core/TColor.h"
#include "platform/core/TComponent.h"
#include "platform/core/TFont.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <vector>

class QWidget;

namespace seven {
class ScreenColours;
}

namespace seven {

// What every control has: its box in the parent's client area, visibility,
// colour, font and hint, each either its own or taken from the parent.
// A control is also a Qt widget (WidgetControl joins the two): its name is
// the widget's object name, its parent and children are found in Qt's widget
// tree, its box is the widget's geometry and Visible its explicit shown or
// hidden state. Its own state is what Qt does not keep: the stored colour,
// font and hint, and whether each is taken from the parent.
class TControl : public TComponent {
public:
    TControl();

    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    virtual QWidget& Widget() = 0;
    virtual QWidget const& Widget() const = 0;

    // The nearest control among the widget's ancestors: a window's client
    // area lies inside its scroll area.
    TControl* Parent() const;
    // The controls placed on this one, in the order they were placed.
    std::vector<TControl*> Controls();
    TControl* FindControl(QString const& name);

    // Where the children of this control are placed.
    virtual QWidget& ClientArea() { return Widget(); }

    virtual QRect BoundsRect() const;
    int Left() const { return BoundsRect().left(); }
    int Top() const { return BoundsRect().top(); }
    int Width() const { return BoundsRect().width(); }
    int Height() const { return BoundsRect().height(); }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(QRect bounds);

    bool Visible() const;
    void SetVisible(bool visible);

    TColor Color() const;
    void SetColor(TColor color);
    void SetParentColor(bool parentColor);

    TFont& Font() { return m_font; }
    TFont const& Font() const { return m_font; }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool parentFont);

    QString const& Hint() const { return m_hint; }
    void SetHint(QString hint);
    bool ShowHint() const;
    void SetShowHint(bool showHint);
    void SetParentShowHint(bool parentShowHint);

    // The hint's text up to its first "|".
    QString ShortHint() const;

    // Takes the parent's font and colour where it keeps ParentFont and
    // ParentColor; on to its own children in turn.
    void TakeParentAppearance();

    // The colours a control or window is drawn in, as they are resolved for a
    // paint: a screen of 256 colours holds them exactly.
    static void NoteDrawnColours(std::initializer_list<QColor> colours);
    // The screen the colours are noted for: the application's, from its birth
    // to its death; none, and nothing is noted.
    static void DrawOn(ScreenColours* colours);

protected:
    // Qt keeps a box as its edges in int and makes no widget larger than
    // QWIDGETSIZE_MAX, so a coordinate or size past that, which only a damaged
    // description gives, is held there and no edge overflows.
    static int WithinWidgetLimit(int value);

    // Puts the widget where the bounds say; a window counts its frame in.
    virtual void ApplyBounds(QRect const& bounds);

    // Called when the control's effective font or colour has changed.
    virtual void AppearanceChanged() { }

private:
    void OwnFontChanged();

    TColor m_color { TColor::System(TColor::BtnFace) };
    bool m_parentColor { true };
    TFont m_font;
    bool m_parentFont { true };
    QString m_hint;
    bool m_showHint { false };
    bool m_parentShowHint { true };
};

}
