#pragma once

#include <QObject>

class QWidget;

namespace seven {

class TControl;

// Hands each event of a control's widget to the control before the widget
// sees it, for what all controls share: showing and closing the hint.
class TControlEvents final : public QObject {
public:
    TControlEvents(TControl& control, QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TControl& m_control;
};

}
