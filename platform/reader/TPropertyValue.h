#pragma once

#include "platform/reader/TByteRun.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace seven {

// One value as the window description spells it: a number, a text, a bare
// identifier (True, clRed, Button1Click), a set of identifiers or binary data.
// The As... accessors convert it for a property, or throw EReadError naming
// what was expected.
class TPropertyValue {
public:
    struct Identifier {
        std::string name;
    };
    using IdentifierSet = std::vector<std::string>;

    TPropertyValue(std::int64_t number);
    TPropertyValue(std::string text);
    TPropertyValue(Identifier identifier);
    TPropertyValue(IdentifierSet set);
    TPropertyValue(TByteRun binary);

    std::int32_t AsInteger() const;
    std::string const& AsText() const;
    bool AsBoolean() const;
    std::string const& AsIdentifier() const;
    IdentifierSet const& AsSet() const;
    TByteRun const& AsBinary() const;

    bool IsInteger() const { return std::holds_alternative<std::int64_t>(m_value); }

private:
    std::variant<std::int64_t, std::string, Identifier, IdentifierSet, TByteRun> m_value;
};

}
