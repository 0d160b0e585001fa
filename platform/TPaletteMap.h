#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace seven {

// Turns 32-bit colour into the pixel values of a screen of 256 colours: each
// colour becomes the pixel of the nearest colour the screen has given.
class TPaletteMap {
public:
    // A colour the screen holds, as the screen reports it, and its pixel value.
    struct Entry {
        QRgb colour;
        std::uint8_t pixel;
    };

    // An empty list maps every colour to pixel 0.
    explicit TPaletteMap(std::vector<Entry> const& entries);

    std::uint8_t PixelOf(QRgb colour) const;
    // One byte per pixel, each row padded to bytesPerLine.
    std::vector<std::uint8_t> Map(QImage const& image, int bytesPerLine) const;

private:
    static int KeyOf(QRgb colour);

    // The pixel for each colour cut to 5 bits a channel: 32768 entries, so
    // a frame is mapped by lookups alone.
    std::vector<std::uint8_t> m_lookup;
};

}
