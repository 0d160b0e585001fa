#include "platform/palette/PaletteMap.h"

#include <limits>

namespace seven {

namespace {

// An empty slot holds a colour with no alpha, which no opaque colour matches.
struct Found {
    QRgb colour { 0 };
    std::uint8_t pixel { 0 };
};

constexpr int FoundBits = 12;
constexpr std::size_t FoundSlots = std::size_t { 1 } << FoundBits;

std::size_t SlotOf(QRgb colour)
{
    // Fibonacci hashing: the product's top bits mix every channel's bits.
    return (colour * 2654435769U) >> (32 - FoundBits);
}

int SquaredDistance(QRgb one, QRgb other)
{
    int const dr = qRed(one) - qRed(other);
    int const dg = qGreen(one) - qGreen(other);
    int const db = qBlue(one) - qBlue(other);
    return dr * dr + dg * dg + db * db;
}

}

PaletteMap::PaletteMap(std::vector<Entry> entries)
    : m_entries(std::move(entries))
{
}

void PaletteMap::Assign(QRgb colour, std::uint8_t pixel)
{
    m_assigned[Opaque(colour)] = pixel;
}

std::uint8_t PaletteMap::PixelOf(QRgb colour) const
{
    colour = Opaque(colour);
    auto const assigned = m_assigned.find(colour);
    if (assigned != m_assigned.end())
        return assigned->second;
    std::uint8_t nearest = 0;
    int best = std::numeric_limits<int>::max();
    for (auto const& entry : m_entries) {
        int const distance = SquaredDistance(colour, entry.colour);
        if (distance < best) {
            best = distance;
            nearest = entry.pixel;
        }
    }
    return nearest;
}

std::vector<std::uint8_t> PaletteMap::Map(QImage const& image, int bytesPerLine) const
{
    QImage const rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(rgb.height()));
    // An image repeats its colours, so each is searched for about once: the
    // colours last found, each in a slot chosen by its value.
    std::vector<Found> found(FoundSlots);
    int const width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        auto const* source = reinterpret_cast<QRgb const*>(rgb.constScanLine(y));
        auto* target = pixels.data() + static_cast<std::ptrdiff_t>(y) * bytesPerLine;
        for (int x = 0; x < width; ++x) {
            QRgb const colour = Opaque(source[x]);
            auto& slot = found[SlotOf(colour)];
            if (slot.colour != colour)
                slot = { colour, PixelOf(colour) };
            target[x] = slot.pixel;
        }
    }
    return pixels;
}

}
