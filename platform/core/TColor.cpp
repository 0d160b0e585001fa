/*
 * Turns colour names and numbers into 32-bit colour values, and those into the QColor to paint
 * with. One constant table holds fixed colours by name, the other system colours by index. Reading
 * a system colour stores only its index and resolving looks it up afresh, so a palette change
 * shows at the next resolve. Stored values keep red in the low byte, while the system table's
 * classic colours keep blue there, so each needs its own conversion.
 */
#include "platform/core/TColor.h"

#include "platform/reader/EReadError.h"
#include "platform/reader/TPropertyValue.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <array>
#include <utility>

namespace seven {

namespace {

struct NamedColor {
    std::string_view name;
    TColor color;
};

constexpr std::array NamedColors {
    NamedColor { "clBlack", TColor::Rgb(0, 0, 0) },
    NamedColor { "clMaroon", TColor::Rgb(128, 0, 0) },
    NamedColor { "clGreen", TColor::Rgb(0, 128, 0) },
    NamedColor { "clOlive", TColor::Rgb(128, 128, 0) },
    NamedColor { "clNavy", TColor::Rgb(0, 0, 128) },
    NamedColor { "clPurple", TColor::Rgb(128, 0, 128) },
    NamedColor { "clTeal", TColor::Rgb(0, 128, 128) },
    NamedColor { "clGray", TColor::Rgb(128, 128, 128) },
    NamedColor { "clSilver", TColor::Rgb(192, 192, 192) },
    NamedColor { "clRed", TColor::Rgb(255, 0, 0) },
    NamedColor { "clLime", TColor::Rgb(0, 255, 0) },
    NamedColor { "clYellow", TColor::Rgb(255, 255, 0) },
    NamedColor { "clBlue", TColor::Rgb(0, 0, 255) },
    NamedColor { "clFuchsia", TColor::Rgb(255, 0, 255) },
    NamedColor { "clAqua", TColor::Rgb(0, 255, 255) },
    NamedColor { "clWhite", TColor::Rgb(255, 255, 255) },
};

// Each system colour by its index: its name, and how it is found on this
// desktop: the palette role that plays its part where Qt has one, and
// otherwise the value of the classic scheme, which is also the fall-back when
// there is no application palette.
struct SystemColor {
    std::string_view name;
    std::optional<QPalette::ColorRole> role;
    // Holds red in the high byte, as QRgb does: 0x0A246A is red 0x0A, green 0x24, blue 0x6A.
    // Passing it to FromColorRef would swap red and blue.
    QRgb classic;
};

// A row's position is its system index, so a row put in or taken out would shift the meaning of
// every later one. The nameless row 25 holds its place and keeps clHotLight at 26.
constexpr std::array<SystemColor, 31> SystemColors { {
    { "clScrollBar", std::nullopt, 0xC0C0C0 },
    { "clBackground", QPalette::Dark, 0x3A6EA5 }, // desktop
    { "clActiveCaption", QPalette::Highlight, 0x0A246A },
    { "clInactiveCaption", QPalette::Mid, 0x808080 },
    { "clMenu", QPalette::Window, 0xD4D0C8 },
    { "clWindow", QPalette::Base, 0xFFFFFF },
    { "clWindowFrame", QPalette::Shadow, 0x000000 },
    { "clMenuText", QPalette::WindowText, 0x000000 },
    { "clWindowText", QPalette::Text, 0x000000 },
    { "clCaptionText", QPalette::HighlightedText, 0xFFFFFF },
    { "clActiveBorder", QPalette::Window, 0xD4D0C8 },
    { "clInactiveBorder", QPalette::Window, 0xD4D0C8 },
    { "clAppWorkSpace", QPalette::Mid, 0x808080 },
    { "clHighlight", QPalette::Highlight, 0x0A246A },
    { "clHighlightText", QPalette::HighlightedText, 0xFFFFFF },
    { "clBtnFace", QPalette::Button, 0xD4D0C8 },
    { "clBtnShadow", QPalette::Dark, 0x808080 },
    { "clGrayText", QPalette::PlaceholderText, 0x808080 },
    { "clBtnText", QPalette::ButtonText, 0x000000 },
    { "clInactiveCaptionText", std::nullopt, 0xD4D0C8 },
    { "clBtnHighlight", QPalette::Light, 0xFFFFFF },
    { "cl3DDkShadow", QPalette::Shadow, 0x404040 },
    { "cl3DLight", QPalette::Midlight, 0xD4D0C8 },
    { "clInfoText", QPalette::ToolTipText, 0x000000 },
    { "clInfoBk", QPalette::ToolTipBase, 0xFFFFE1 },
    { {}, std::nullopt, 0xB5B5B5 }, // unused
    { "clHotLight", QPalette::Link, 0x000080 }, // hot-tracked item
    { "clGradientActiveCaption", std::nullopt, 0xA6CAF0 }, // right end of the active title-bar gradient
    { "clGradientInactiveCaption", std::nullopt, 0xC0C0C0 }, // right end of the inactive title-bar gradient
    { "clMenuHighlight", QPalette::Highlight, 0x316AC5 },
    { "clMenuBar", QPalette::Window, 0xECE9D8 },
} };
// The rows stand where TColor's named indices say.
static_assert(SystemColors[TColor::WindowText].name == "clWindowText" && SystemColors[TColor::BtnFace].name == "clBtnFace"
    && SystemColors[TColor::GradientActiveCaption].name == "clGradientActiveCaption");

// Takes the bytes from the low end up: clBlue is stored as 0xFF0000, which gives red 0, green 0,
// blue 255.
QColor FromColorRef(std::uint32_t value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}

QColor ResolveSystem(std::uint8_t index)
{
    // The index can be any byte, but the table ends at 30; 0xFF00001F asks for 31 and gets black
    // instead of a read past the end.
    if (index >= SystemColors.size())
        return QColor(Qt::black);
    auto const& entry = SystemColors[index];
    // The cast gives null when there is no application object or it is not a QApplication, and the
    // classic value then serves. The Active group keeps the colour the same whether or not the
    // window has the focus.
    if (entry.role && qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QApplication::palette().color(QPalette::Active, *entry.role);
    return QColor(entry.classic);
}

}

std::optional<TColor> TColor::FromName(std::string_view name)
{
    for (auto const& named : NamedColors) {
        if (named.name == name)
            return named.color;
    }
    for (std::size_t index = 0; index < SystemColors.size(); ++index) {
        // Without the test for an empty name, looking up an empty string would match the nameless
        // row and return system colour 25.
        if (!SystemColors[index].name.empty() && SystemColors[index].name == name)
            return System(static_cast<SystemIndex>(index));
    }
    return std::nullopt;
}

QColor TColor::Resolve() const
{
    if (IsSystem())
        return ResolveSystem(static_cast<std::uint8_t>(m_value & 0xFF));
    return FromColorRef(m_value);
}

TColor TColor::Read(TPropertyValue const& value, TReadContext const&)
{
    // A negative number wraps to the same 32 bits: -16777201 becomes 0xFF00000F, system colour 15,
    // which is clBtnFace.
    if (value.IsInteger())
        return TColor(static_cast<std::uint32_t>(value.AsInteger()));
    if (auto color = FromName(value.AsIdentifier()))
        return *color;
    throw EReadError("Unknown colour " + value.AsIdentifier());
}

}
