#pragma once

#include "platform/reader/TByteRun.h"
#include "platform/reader/TDescriptionNode.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace seven {

// Reads the text form of a window description:
//
//   object Form1: TForm1
//     Caption = 'Form1'             // text: quoted UTF-8, '' for a quote, #1087 for a code point
//                                   // (or a UTF-16 surrogate pair as two codes)
//     Font.Style = [fsBold]         // a set of identifiers
//     Color = clYellow              // an identifier; numbers are decimal or $hex
//     Picture.Data = {0A54...}      // binary data, in hexadecimal,
//     Picture.Data = {resource 'prize.picture'}   // or an embedded resource
//     object Label1: TLabel ... end
//   end
//
// A syntax error throws EReadError "Error reading Name.Property: ... on line N",
// naming the object and property that were being read.
class TDescriptionParser {
public:
    using ResourceLookup = std::function<std::optional<TByteRun>(std::string_view name)>;

    TDescriptionParser(std::string_view text, ResourceLookup resources);

    TDescriptionNode Parse();

private:
    TDescriptionNode ParseObject(int depth);
    TPropertyValue ParseValue();
    std::string ParseText();
    std::string ParseCharacterCode();
    char32_t ParseCodePoint();
    std::int64_t ParseNumber();
    TPropertyValue::IdentifierSet ParseSet();
    TByteRun ParseBinary();
    TByteRun ParseResourceReference();

    std::string ReadIdentifier();
    void Expect(char symbol);
    void SkipSpace();
    bool AtEnd() const { return m_position >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_position]; }
    [[noreturn]] void Fail(std::string const& message) const;
    [[noreturn]] void FailLoneSurrogate(char32_t code) const;

    std::string_view m_text;
    ResourceLookup m_resources;
    std::size_t m_position { 0 };
    int m_line { 1 };
    std::string m_objectName;
    std::string m_propertyPath;
};

}
