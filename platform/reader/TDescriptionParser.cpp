/*
 * Parses by recursive descent in a single pass over the text. Parse reads the outermost object,
 * ParseObject loops over its properties and child objects, and ParseValue picks the reader for a
 * value from its first character. They share m_position, which moves forward except where
 * ParseObject steps back over the word "object". The object name and property path are kept up to
 * date on the way because Fail puts them in its message. Parse does not reset the position, so a
 * parser serves for one reading.
 */
#include "platform/reader/TDescriptionParser.h"

#include "platform/reader/EReadError.h"

#include <QChar>
#include <QString>

#include <cctype>
#include <limits>

namespace seven {

namespace {

// The outermost object is at depth 0, so 17 levels are accepted and the 18th fails; this bounds
// the recursion.
constexpr int MaxNesting = 16;

bool IsIdentifierStart(char c)
{
    // isalpha is undefined for negative values, which the bytes of non-ASCII UTF-8 are where char
    // is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentifierPart(char c)
{
    // The dot counts, so a path such as Font.Style is read as one word.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

// Keeps a view of the text, which must outlive the parser.
TDescriptionParser::TDescriptionParser(std::string_view text, ResourceLookup resources)
    : m_text(text)
    , m_resources(std::move(resources))
{
}

TDescriptionNode TDescriptionParser::Parse()
{
    TDescriptionNode root = ParseObject(0);
    m_propertyPath.clear();
    SkipSpace();
    if (!AtEnd())
        Fail("Text after the end of the description");
    return root;
}

TDescriptionNode TDescriptionParser::ParseObject(int depth)
{
    if (depth > MaxNesting)
        Fail("Objects nested too deeply");
    m_propertyPath.clear();
    if (ReadIdentifier() != "object")
        Fail("\"object\" expected");
    TDescriptionNode node;
    node.name = ReadIdentifier();
    m_objectName = node.name;
    Expect(':');
    node.className = ReadIdentifier();

    for (;;) {
        m_propertyPath.clear();
        SkipSpace();
        if (AtEnd())
            Fail("\"end\" expected");
        // Kept so that the word "object" can be given back: the nested ParseObject reads it
        // itself.
        std::size_t const start = m_position;
        int const line = m_line;
        std::string word = ReadIdentifier();
        if (word == "end")
            break;
        if (word == "object") {
            m_position = start;
            m_line = line;
            node.children.push_back(ParseObject(depth + 1));
            // The nested call left the child's name here; later errors in this object must name
            // this one.
            m_objectName = node.name;
            continue;
        }
        m_propertyPath = word;
        Expect('=');
        // Braces evaluate left to right, so word is moved out before the value is parsed; errors
        // still name the property from the copy in m_propertyPath.
        node.properties.push_back({ std::move(word), ParseValue() });
    }
    return node;
}

TPropertyValue TDescriptionParser::ParseValue()
{
    SkipSpace();
    char const c = Peek();
    if (c == '\'' || c == '#')
        return ParseText();
    if (c == '[')
        return ParseSet();
    if (c == '{')
        return ParseBinary();
    if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c)))
        return ParseNumber();
    if (IsIdentifierStart(c))
        return TPropertyValue::Identifier { ReadIdentifier() };
    Fail("Value expected");
}

// Joins quoted pieces and character codes that follow each other without space: 'It''s'#33 gives
// It's! as one text.
std::string TDescriptionParser::ParseText()
{
    std::string text;
    for (;;) {
        if (Peek() == '\'') {
            ++m_position;
            for (;;) {
                if (AtEnd() || Peek() == '\n')
                    Fail("Unterminated text");
                char const c = m_text[m_position++];
                if (c != '\'') {
                    text += c;
                } else if (Peek() == '\'') {
                    text += '\'';
                    ++m_position;
                } else {
                    break;
                }
            }
        } else if (Peek() == '#') {
            ++m_position;
            text += ParseCharacterCode();
        } else {
            return text;
        }
    }
}

std::string TDescriptionParser::ParseCharacterCode()
{
    char32_t character = ParseCodePoint();
    // A character beyond the basic plane may come as the two halves of its
    // UTF-16 surrogate pair, one code each; half a pair is no character.
    if (QChar::isHighSurrogate(character) && Peek() == '#') {
        ++m_position;
        char32_t const low = ParseCodePoint();
        if (!QChar::isLowSurrogate(low))
            FailLoneSurrogate(character);
        // For example, #55357#56832 becomes (55357 - 55296) * 1024 + (56832 - 56320) + 65536 =
        // 128512.
        character = QChar::surrogateToUcs4(static_cast<char16_t>(character), static_cast<char16_t>(low));
    } else if (QChar::isSurrogate(character)) {
        // Reached by a low half that comes first, or a high half with no code after it.
        FailLoneSurrogate(character);
    }
    return QString::fromUcs4(&character, 1).toStdString();
}

char32_t TDescriptionParser::ParseCodePoint()
{
    std::int64_t const code = ParseNumber();
    // Checked while still 64 bits wide, so a large number cannot wrap into the valid range.
    if (code < 0 || code > QChar::LastValidCodePoint)
        Fail("Character code out of range");
    return static_cast<char32_t>(code);
}

void TDescriptionParser::FailLoneSurrogate(char32_t code) const
{
    Fail("Character code " + std::to_string(code) + " is a lone UTF-16 surrogate");
}

std::int64_t TDescriptionParser::ParseNumber()
{
    bool negative = false;
    if (Peek() == '-' || Peek() == '+')
        negative = m_text[m_position++] == '-';
    int const base = Peek() == '$' ? 16 : 10;
    if (base == 16)
        ++m_position;
    std::int64_t value = 0;
    int digits = 0;
    // HexValue serves both bases: in base 10 a letter gives 10 or more and ends the number.
    for (int digit; !AtEnd() && (digit = HexValue(Peek())) >= 0 && digit < base; ++m_position, ++digits) {
        // Tested before multiplying, as signed overflow is undefined. In base 10 with digit 8 the
        // limit is 922337203685477579, so 9223372036854775808 fails, while a last digit of 7 still
        // passes. The magnitude therefore fits, and negating it cannot overflow.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / base)
            Fail("Number out of range");
        value = value * base + digit;
    }
    if (digits == 0)
        Fail("Number expected");
    return negative ? -value : value;
}

TPropertyValue::IdentifierSet TDescriptionParser::ParseSet()
{
    Expect('[');
    TPropertyValue::IdentifierSet set;
    SkipSpace();
    if (Peek() == ']') {
        ++m_position;
        return set;
    }
    for (;;) {
        set.push_back(ReadIdentifier());
        SkipSpace();
        if (Peek() == ']') {
            ++m_position;
            return set;
        }
        Expect(',');
    }
}

TByteRun TDescriptionParser::ParseBinary()
{
    Expect('{');
    SkipSpace();
    if (IsIdentifierStart(Peek()))
        return ParseResourceReference();
    std::vector<std::uint8_t> bytes;
    for (;;) {
        SkipSpace();
        if (Peek() == '}') {
            ++m_position;
            return TByteRun::Own(std::move(bytes));
        }
        int const high = HexValue(Peek());
        // The two digits must be adjacent, though space between pairs is skipped. A first digit
        // that is invalid or is the last character gives -1 before anything past the end is read.
        int const low = high < 0 || m_position + 1 >= m_text.size() ? -1 : HexValue(m_text[m_position + 1]);
        if (low < 0)
            Fail("Hexadecimal digit pair expected");
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        m_position += 2;
    }
}

TByteRun TDescriptionParser::ParseResourceReference()
{
    if (ReadIdentifier() != "resource")
        Fail("\"resource\" or hexadecimal data expected");
    SkipSpace();
    std::string const name = ParseText();
    Expect('}');
    // Without a lookup, every name counts as not found.
    auto bytes = m_resources ? m_resources(name) : std::nullopt;
    if (!bytes)
        Fail("Resource " + name + " not found");
    return *bytes;
}

std::string TDescriptionParser::ReadIdentifier()
{
    SkipSpace();
    if (!IsIdentifierStart(Peek()))
        Fail("Identifier expected");
    std::size_t const start = m_position;
    while (!AtEnd() && IsIdentifierPart(Peek()))
        ++m_position;
    return std::string(m_text.substr(start, m_position - start));
}

void TDescriptionParser::Expect(char symbol)
{
    SkipSpace();
    if (Peek() != symbol)
        Fail(std::string("\"") + symbol + "\" expected");
    ++m_position;
}

// Line numbers in errors rely on newlines being passed here: identifiers, numbers and quoted text
// never step over one.
void TDescriptionParser::SkipSpace()
{
    while (!AtEnd()) {
        char const c = Peek();
        if (c == '\n') {
            ++m_line;
            ++m_position;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++m_position;
        } else if (c == '/' && m_position + 1 < m_text.size() && m_text[m_position + 1] == '/') {
            while (!AtEnd() && Peek() != '\n')
                ++m_position;
        } else {
            return;
        }
    }
}

void TDescriptionParser::Fail(std::string const& message) const
{
    std::string where = m_objectName;
    if (!m_propertyPath.empty())
        where += "." + m_propertyPath;
    throw EReadError("Error reading " + where + ": " + message + " on line " + std::to_string(m_line));
}

}
