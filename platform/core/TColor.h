#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class QColor;

namespace seven {

class TPropertyValue;
struct TReadContext;

// A colour as the window description names it: an RGB value, or a system
// colour (high byte 0xFF) that is looked up in the desktop's colour scheme by
// its low byte every time it is drawn with.
class TColor {
public:
    constexpr TColor() = default;
    constexpr explicit TColor(std::uint32_t value)
        : m_value(value)
    {
    }

    // The desktop scheme's colours that the program names itself, by the
    // index a system colour carries in its low byte.
    enum SystemIndex : std::uint8_t {
        WindowText = 8,
        BtnFace = 15,
        GradientActiveCaption = 27,
    };

    static constexpr TColor Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return TColor(red | (green << 8) | (std::uint32_t { blue } << 16));
    }
    static constexpr TColor System(SystemIndex index) { return TColor(0xFF00'0000u | index); }

    // clRed, clGradientActiveCaption and the other named colours.
    static std::optional<TColor> FromName(std::string_view name);
    // A colour property's value in a description: a number or a colour's name.
    static TColor Read(TPropertyValue const& value, TReadContext const&);

    constexpr bool IsSystem() const { return (m_value >> 24) == 0xFF; }

    // The colour to draw with now, system colours taken from the current scheme.
    QColor Resolve() const;

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    std::uint32_t m_value { 0 };
};

}
