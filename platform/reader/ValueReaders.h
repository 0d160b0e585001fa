#pragma once

#include "platform/reader/TPropertyValue.h"
#include "platform/reader/TReadContext.h"

#include <QString>

namespace seven {

// Conversions from description values to the types properties take.
QString ReadText(TPropertyValue const& value, TReadContext const&);

}
