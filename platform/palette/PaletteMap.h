#pragma once

#include <QImage>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace seven {

// Turns 32-bit colour into the pixel values of a screen of 256 colours, or
// into the index of a picture's palette: each colour becomes the pixel of
// the nearest colour given, by the distance in red, green and blue.
class PaletteMap {
public:
    // A colour the screen holds, as the screen reports it, and its pixel value.
    struct Entry {
        QRgb colour;
        std::uint8_t pixel;
    };

    // An empty list maps every colour to pixel 0.
    explicit PaletteMap(std::vector<Entry> entries);

    // The pixel the screen gave for a colour asked of it, which may show
    // another colour (a grey screen shows its grey): that colour then takes
    // this pixel, whatever the nearest would be.
    void Assign(QRgb colour, std::uint8_t pixel);

    // The colour as the map and the screen compare it, whatever its alpha.
    static QRgb Opaque(QRgb colour) { return colour | 0xFF000000U; }

    std::uint8_t PixelOf(QRgb colour) const;
    // One byte per pixel, each row padded to bytesPerLine.
    std::vector<std::uint8_t> Map(QImage const& image, int bytesPerLine) const;

private:
    std::vector<Entry> m_entries;
    std::unordered_map<QRgb, std::uint8_t> m_assigned;
};

}
