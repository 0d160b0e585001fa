#pragma once

#include "platform/core/TNotifyEvent.h"

class QWidget;

namespace seven {

// Runs a control's handler for a press in its window: the window is sent the
// press's beginning and end (PressEvent), and a failing handler is reported
// to the failure sink before the exception can reach Qt's event dispatch, so
// the event loop goes on. A control without a handler does nothing.
void RunPressHandler(TNotifyEvent const& handler, TObject& sender, QWidget& window);

}
