#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class QColor;

namespace seven {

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

    // The colours of the desktop's scheme, by the index a system colour
    // carries in its low byte (25 is unused).
    enum SystemIndex : std::uint8_t {
        ScrollBar = 0,
        Background = 1,
        ActiveCaption = 2,
        InactiveCaption = 3,
        Menu = 4,
        Window = 5,
        WindowFrame = 6,
        MenuText = 7,
        WindowText = 8,
        CaptionText = 9,
        ActiveBorder = 10,
        InactiveBorder = 11,
        AppWorkSpace = 12,
        Highlight = 13,
        HighlightText = 14,
        BtnFace = 15,
        BtnShadow = 16,
        GrayText = 17,
        BtnText = 18,
        InactiveCaptionText = 19,
        BtnHighlight = 20,
        DkShadow3D = 21,
        Light3D = 22,
        InfoText = 23,
        InfoBk = 24,
        HotLight = 26,
        GradientActiveCaption = 27,
        GradientInactiveCaption = 28,
        MenuHighlight = 29,
        MenuBar = 30,
    };

    static constexpr TColor Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return TColor(red | (green << 8) | (std::uint32_t { blue } << 16));
    }
    static constexpr TColor System(SystemIndex index) { return TColor(0xFF00'0000u | index); }

    // clRed, clGradientActiveCaption and the other named colours.
    static std::optional<TColor> FromName(std::string_view name);

    constexpr bool IsSystem() const { return (m_value >> 24) == 0xFF; }

    // The colour to draw with now, system colours taken from the current scheme.
    QColor Resolve() const;

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    std::uint32_t m_value { 0 };
};

}
