#pragma once

#include "platform/core/TNotifyEvent.h"
#include "platform/core/TReadContext.h"
#include "platform/reader/TPropertyValue.h"

#include <QString>

namespace seven {

// Conversions from description values to the types properties take.
QString ReadText(TPropertyValue const& value, TReadContext const&);
// An event handler, by its name among the handlers of the window being read.
TNotifyEvent ReadHandler(TPropertyValue const& value, TReadContext const& context);

}
