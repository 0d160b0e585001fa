/*
 * Converts description values to text and to event handlers, throwing EReadError if the context
 * has no findMethod, as calling an empty std::function would throw std::bad_function_call.
 */
#include "platform/core/ValueReaders.h"

#include "platform/reader/EReadError.h"

namespace seven {

QString ReadText(TPropertyValue const& value, TReadContext const&)
{
    return QString::fromStdString(value.AsText());
}

TNotifyEvent ReadHandler(TPropertyValue const& value, TReadContext const& context)
{
    if (!context.findMethod)
        throw EReadError("No handlers to bind " + value.AsIdentifier() + " to");
    return context.findMethod(value.AsIdentifier());
}

}
