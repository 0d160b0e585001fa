#pragma once

#include "platform/core/TReadContext.h"
#include "platform/reader/TPropertyValue.h"

#include <QString>

namespace seven {

// Conversions from description values to the types properties take.
QString ReadText(TPropertyValue const& value, TReadContext const&);

}
