#include "platform/controls/TButton.h"

#include "platform/controls/RunPressHandler.h"
#include "platform/core/TPropertyTable.h"
#include "platform/core/ValueReaders.h"

#include <QKeyEvent>

namespace seven {

TButton::TButton(QWidget* parent)
    : WidgetControl(parent)
{
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    SetBounds(QRect(0, 0, 75, 25));
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

TPropertyTable const& TButton::ClassProperties()
{
    static TPropertyTable const table = TPropertiesOf<TButton>(&TWinControl::ClassProperties())
                                            .Add("Caption", &TButton::SetCaption, ReadText)
                                            .Add("OnClick", &TButton::SetOnClick, ReadHandler)
                                            .Build();
    return table;
}

void TButton::SetCaption(QString caption)
{
    if (text() != caption)
        setText(caption);
}

void TButton::Click()
{
    RunPressHandler(m_onClick, *this, *window());
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Qt's push button already presses itself on Enter, being auto-default,
    // and moves the focus on the arrow keys. Only what differs is done here.
    constexpr auto Chords = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Qt would press the button whatever is held with Enter.
        if (event->modifiers() & Chords) {
            event->ignore();
            return;
        }
        break;
    // Qt turns Left and Right around in a right-to-left layout.
    case Qt::Key_Right:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Left:
        focusNextPrevChild(false);
        return;
    default:
        break;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::AppearanceChanged()
{
    setFont(Font().ToQFont());
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, Font().Color().Resolve());
    setPalette(colours);
}

}
