/*
 * Holds a described font and makes a QFont of it. Values arrive through the property table, whose
 * converters throw EReadError for an unknown character set or style name; the setters store them
 * and call the change handler only when a value really differs. Size and Height write the same
 * field, so whichever is set last wins. The QFont is built anew on each call from face, height and
 * styles; colour and character set stay outside it.
 */
#include "platform/core/TFont.h"

#include "platform/core/TPropertyTable.h"
#include "platform/core/ValueReaders.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace seven {

namespace {

// No screen is this many pixels tall; holding heights within it keeps the
// arithmetic on them, here and in Qt, in range.
constexpr int MostPixels = 32767;

struct NamedValue {
    std::string_view name;
    int value;
};

constexpr std::array Charsets {
    NamedValue { "ANSI_CHARSET", 0 },
    NamedValue { "DEFAULT_CHARSET", 1 },
    NamedValue { "SYMBOL_CHARSET", 2 },
    NamedValue { "SHIFTJIS_CHARSET", 128 },
    NamedValue { "HANGEUL_CHARSET", 129 },
    NamedValue { "GB2312_CHARSET", 134 },
    NamedValue { "CHINESEBIG5_CHARSET", 136 },
    NamedValue { "GREEK_CHARSET", 161 },
    NamedValue { "TURKISH_CHARSET", 162 },
    NamedValue { "HEBREW_CHARSET", 177 },
    NamedValue { "ARABIC_CHARSET", 178 },
    NamedValue { "BALTIC_CHARSET", 186 },
    NamedValue { "RUSSIAN_CHARSET", 204 },
    NamedValue { "THAI_CHARSET", 222 },
    NamedValue { "EASTEUROPE_CHARSET", 238 },
    NamedValue { "OEM_CHARSET", 255 },
};

// The Windows faces window descriptions name, each with its installed
// look-alikes in order. Comic Neue carries Latin letters and digits only;
// DejaVu fills in the Cyrillic should a digit label ever show more than a digit.
std::vector<std::pair<QString, QStringList>> const& LookAlikes()
{
    static std::vector<std::pair<QString, QStringList>> const table {
        { QStringLiteral("Comic Sans MS"), { QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans") } },
        { QStringLiteral("Verdana"), { QStringLiteral("DejaVu Sans") } },
        { QStringLiteral("MS Sans Serif"), { QStringLiteral("DejaVu Sans") } },
    };
    return table;
}

constexpr std::array StyleNames {
    NamedValue { "fsBold", TFont::Bold },
    NamedValue { "fsItalic", TFont::Italic },
    NamedValue { "fsUnderline", TFont::Underline },
    NamedValue { "fsStrikeOut", TFont::StrikeOut },
};

template <std::size_t N>
int Lookup(std::array<NamedValue, N> const& table, std::string const& name, char const* what)
{
    for (auto const& entry : table) {
        if (entry.name == name)
            return entry.value;
    }
    throw EReadError("Unknown " + std::string(what) + " " + name);
}

int ReadCharset(TPropertyValue const& value, TReadContext const&)
{
    if (value.IsInteger())
        return value.AsInteger();
    return Lookup(Charsets, value.AsIdentifier(), "character set");
}

unsigned ReadStyles(TPropertyValue const& value, TReadContext const&)
{
    // Starts from none, so the set replaces earlier styles: fsBold and fsUnderline give 1 | 4 = 5,
    // and an empty set gives 0.
    unsigned styles = 0;
    for (auto const& name : value.AsSet())
        styles |= static_cast<unsigned>(Lookup(StyleNames, name, "font style"));
    return styles;
}

}

TPropertyTable const& TFont::ClassProperties()
{
    static TPropertyTable const table = TPropertiesOf<TFont>()
                                            .Add("Charset", &TFont::SetCharset, ReadCharset)
                                            .Add("Color", &TFont::SetColor, TColor::Read)
                                            .Integer("Height", &TFont::SetHeight)
                                            .Integer("Size", &TFont::SetSize)
                                            .Add("Name", &TFont::SetName, ReadText)
                                            .Add("Style", &TFont::SetStyles, ReadStyles)
                                            .Build();
    return table;
}

QStringList TFont::LookAlikesOf(QString const& face)
{
    auto const& table = LookAlikes();
    // A known face is replaced by its look-alikes and is not in the list itself: "verdana" gives
    // DejaVu Sans alone. An unknown face comes back as it was given.
    auto found = std::ranges::find_if(table, [&](auto const& entry) { return entry.first.compare(face, Qt::CaseInsensitive) == 0; });
    return found == table.end() ? QStringList { face } : found->second;
}

void TFont::SetName(QString name)
{
    Change(m_name, std::move(name));
}

void TFont::SetHeight(int height)
{
    // The bound lets ToQFont negate and square the height without overflow, as 32767 * 32767 still
    // fits a 32-bit int.
    Change(m_height, std::clamp(height, -MostPixels, MostPixels));
}

void TFont::SetSize(int points)
{
    // Points become pixels at 96 to the inch, rounded to the nearest by adding 36, half of 72: 8
    // points give -(768 + 36) / 72 = -11, and 10 points give -996 / 72 = -13. The minus sign marks
    // a height without internal leading. The product is taken in 64 bits because it could overflow
    // an int.
    SetHeight(static_cast<int>(std::clamp<std::int64_t>(-(std::int64_t { points } * 96 + 36) / 72, -MostPixels, MostPixels)));
}

void TFont::SetStyles(unsigned styles)
{
    Change(m_styles, styles);
}

void TFont::SetColor(TColor color)
{
    Change(m_color, color);
}

void TFont::SetCharset(int charset)
{
    Change(m_charset, charset);
}

// Copies the fields directly, not through the setters, so the handler runs once rather than up to
// five times. The handler itself is not copied.
void TFont::Assign(TFont const& other)
{
    if (*this == other)
        return;
    m_name = other.m_name;
    m_height = other.m_height;
    m_styles = other.m_styles;
    m_color = other.m_color;
    m_charset = other.m_charset;
    Changed();
}

QFont TFont::ToQFont() const
{
    // The look-alikes are named first, so the font database is never asked
    // for a family that is not installed: each such miss sorts every
    // installed font to find fallbacks.
    QFont font;
    font.setFamilies(LookAlikesOf(m_name));
    font.setBold(m_styles & Bold);
    font.setItalic(m_styles & Italic);
    font.setUnderline(m_styles & Underline);
    font.setStrikeOut(m_styles & StrikeOut);
    // A height of 0 enters neither branch and leaves Qt's default size.
    if (m_height < 0) {
        font.setPixelSize(-m_height);
    } else if (m_height > 0) {
        // A positive height is the whole character cell, internal leading included.
        font.setPixelSize(m_height);
        // Measures the font at the wanted size and scales it by the ratio: if height 16 measures a
        // cell of 19, 16 * 16 / 19 gives 13 pixels. Tiny heights could divide down to 0, which
        // QFont refuses, hence the minimum of 1.
        int const cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, m_height * m_height / cell));
    }
    return font;
}

bool operator==(TFont const& a, TFont const& b)
{
    // Assign relies on this to detect a change, so a field left out here could differ without
    // being copied.
    return a.m_name == b.m_name && a.m_height == b.m_height && a.m_styles == b.m_styles && a.m_color == b.m_color
        && a.m_charset == b.m_charset;
}

void TFont::Changed()
{
    if (m_onChange)
        m_onChange();
}

}
