#pragma once

#include "platform/core/TNotifyEvent.h"

class QWidget;

namespace seven {

// Runs a control's handler for a press in its window: the installed press watcher is told
// the press begins and ends, and a failing handler is reported to the
// failure sink before the exception can reach Qt's event dispatch, so the
// event loop goes on. A control without a handler does nothing.
void RunPressHandler(TNotifyEvent const& handler, TObject& sender, QWidget& window);

}
