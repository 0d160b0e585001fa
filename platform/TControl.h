#pragma once

#include "platform/TColor.h"
#include "platform/TComponent.h"
#include "platform/TFont.h"

#include <QRect>
#include <QString>

class QEvent;
class QWidget;

namespace seven {

// What every control has: its box in the parent's client area, visibility,
// colour, font and hint, each either its own or taken from the parent.
// A control is also a Qt widget; the concrete classes derive from both.
class TControl : public TComponent {
public:
    TControl(QWidget& widget, TComponent* owner);

    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    QWidget& Widget() const { return m_widget; }
    TControl* Parent() const { return m_parent; }
    void SetParent(TControl* parent);
    std::vector<TControl*> const& Controls() const { return m_controls; }

    // Where the children of this control are placed.
    virtual QWidget& ClientArea() { return m_widget; }

    QRect BoundsRect() const { return m_bounds; }
    int Left() const { return m_bounds.left(); }
    int Top() const { return m_bounds.top(); }
    int Width() const { return m_bounds.width(); }
    int Height() const { return m_bounds.height(); }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(QRect bounds);

    bool Visible() const { return m_visible; }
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

protected:
    // Puts the widget where the bounds say; a window counts its frame in.
    virtual void ApplyBounds(QRect const& bounds);
    // Records bounds the widget has already taken, as after the user moved it.
    void StoreBounds(QRect const& bounds) { m_bounds = bounds; }
    // For windows, which show and hide themselves rather than through a parent.
    void SetVisibleQuietly(bool visible) { m_visible = visible; }

    // Called when the control's effective font or colour has changed.
    virtual void AppearanceChanged() { }
    // A child's box or visibility changed.
    virtual void ChildLayoutChanged() { }

    // Shared event handling of all controls; true when the event was consumed.
    bool HandleControlEvent(QEvent* event);

private:
    void OwnFontChanged();
    void ParentAppearanceChanged();
    bool ShowHintAt(QEvent* event);

    QWidget& m_widget;
    TControl* m_parent { nullptr };
    std::vector<TControl*> m_controls;
    QRect m_bounds;
    bool m_visible { true };
    TColor m_color { TColor::System(TColor::BtnFace) };
    bool m_parentColor { true };
    TFont m_font;
    bool m_parentFont { true };
    QString m_hint;
    bool m_showHint { false };
    bool m_parentShowHint { true };
    bool m_hintShownSinceEnter { false };
};

}
