/*
 * Holds one parsed value in a variant and gives it out as the kind a property asks for. Each
 * accessor accepts a single kind and throws for the others, with no conversion between them: the
 * text '5' is not an integer. The errors name no object or property, since a value does not know
 * where it came from.
 */
#include "platform/reader/TPropertyValue.h"

#include "platform/reader/EReadError.h"

#include <limits>

namespace seven {

TPropertyValue::TPropertyValue(std::int64_t number)
    : m_value(number)
{
}

TPropertyValue::TPropertyValue(std::string text)
    : m_value(std::move(text))
{
}

// Identifiers have a type of their own, so a bare clRed stays distinct from the text 'clRed'.
TPropertyValue::TPropertyValue(Identifier identifier)
    : m_value(std::move(identifier))
{
}

TPropertyValue::TPropertyValue(IdentifierSet set)
    : m_value(std::move(set))
{
}

TPropertyValue::TPropertyValue(TByteRun binary)
    : m_value(std::move(binary))
{
}

std::int32_t TPropertyValue::AsInteger() const
{
    auto const* number = std::get_if<std::int64_t>(&m_value);
    if (!number)
        throw EReadError("Integer value expected");
    // $FFFFFFFF is 4294967295 and so out of range; it is not taken as -1.
    if (*number < std::numeric_limits<std::int32_t>::min() || *number > std::numeric_limits<std::int32_t>::max())
        throw EReadError("Integer value out of range");
    return static_cast<std::int32_t>(*number);
}

std::string const& TPropertyValue::AsText() const
{
    if (auto const* text = std::get_if<std::string>(&m_value))
        return *text;
    throw EReadError("Text value expected");
}

bool TPropertyValue::AsBoolean() const
{
    auto const* identifier = std::get_if<Identifier>(&m_value);
    // Case matters: true or TRUE throws.
    if (identifier && identifier->name == "True")
        return true;
    if (identifier && identifier->name == "False")
        return false;
    throw EReadError("True or False expected");
}

std::string const& TPropertyValue::AsIdentifier() const
{
    if (auto const* identifier = std::get_if<Identifier>(&m_value))
        return identifier->name;
    throw EReadError("Identifier expected");
}

TPropertyValue::IdentifierSet const& TPropertyValue::AsSet() const
{
    if (auto const* set = std::get_if<IdentifierSet>(&m_value))
        return *set;
    throw EReadError("Set value expected");
}

// The reference points into this value and lasts no longer than it does.
TByteRun const& TPropertyValue::AsBinary() const
{
    if (auto const* binary = std::get_if<TByteRun>(&m_value))
        return *binary;
    throw EReadError("Binary value expected");
}

}
