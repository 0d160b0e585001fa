#pragma once

#include "platform/controls/TWinControl.h"
#include "platform/controls/WidgetControl.h"
#include "platform/core/TNotifyEvent.h"

#include <QPushButton>

namespace seven {

// A push button. The focused button is the default one: Enter without
// Shift, Ctrl or Alt, or Space, presses it; the arrow keys move the focus on,
// Right and Down forward, Left and Up back. Its own state is the click
// handler; caption, font and colours are the QPushButton's.
class TButton final : public WidgetControl<QPushButton, TWinControl> {
public:
    explicit TButton(QWidget* parent = nullptr);

    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    QString Caption() const { return text(); }
    void SetCaption(QString caption);
    void SetOnClick(TNotifyEvent onClick) { m_onClick = std::move(onClick); }

    // What a mouse click or a key press on the button does.
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void AppearanceChanged() override;

private:
    TNotifyEvent m_onClick;
};

}
