#include "platform/core/ValueReaders.h"

namespace seven {

QString ReadText(TPropertyValue const& value, TReadContext const&)
{
    return QString::fromStdString(value.AsText());
}

}
