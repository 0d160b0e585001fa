#include "platform/TPaletteMap.h"

#include <limits>

namespace seven {

namespace {

constexpr int BitsPerChannel = 5;
constexpr int Levels = 1 << BitsPerChannel;

// The middle of the colours that share a key, on the 0-255 scale.
int ChannelOfLevel(int level)
{
    return (level << (8 - BitsPerChannel)) + (1 << (7 - BitsPerChannel));
}

int SquaredDistance(int red, int green, int blue, QRgb colour)
{
    int const dr = red - qRed(colour);
    int const dg = green - qGreen(colour);
    int const db = blue - qBlue(colour);
    return dr * dr + dg * dg + db * db;
}

std::uint8_t NearestPixel(std::vector<TPaletteMap::Entry> const& entries, int red, int green, int blue)
{
    std::uint8_t nearest = 0;
    int best = std::numeric_limits<int>::max();
    for (auto const& entry : entries) {
        int const distance = SquaredDistance(red, green, blue, entry.colour);
        if (distance < best) {
            best = distance;
            nearest = entry.pixel;
        }
    }
    return nearest;
}

}

TPaletteMap::TPaletteMap(std::vector<Entry> const& entries)
    : m_lookup(static_cast<std::size_t>(Levels * Levels * Levels))
{
    // A key holds the levels of red, green and blue, in that order, as KeyOf makes it.
    constexpr int mask = Levels - 1;
    for (std::size_t key = 0; key < m_lookup.size(); ++key) {
        int const levels = static_cast<int>(key);
        m_lookup[key] = NearestPixel(entries, ChannelOfLevel(levels >> (2 * BitsPerChannel)),
            ChannelOfLevel((levels >> BitsPerChannel) & mask), ChannelOfLevel(levels & mask));
    }
}

int TPaletteMap::KeyOf(QRgb colour)
{
    constexpr int shift = 8 - BitsPerChannel;
    return ((qRed(colour) >> shift) * Levels + (qGreen(colour) >> shift)) * Levels + (qBlue(colour) >> shift);
}

std::uint8_t TPaletteMap::PixelOf(QRgb colour) const
{
    return m_lookup[static_cast<std::size_t>(KeyOf(colour))];
}

std::vector<std::uint8_t> TPaletteMap::Map(QImage const& image, int bytesPerLine) const
{
    QImage const rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        auto const* source = reinterpret_cast<QRgb const*>(rgb.constScanLine(y));
        auto* target = pixels.data() + static_cast<std::ptrdiff_t>(y) * bytesPerLine;
        for (int x = 0; x < rgb.width(); ++x)
            target[x] = PixelOf(source[x]);
    }
    return pixels;
}

}
