#include "platform/palette/PaletteMap.h"

#include <limits>

namespace seven {

namespace {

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
    m_found[colour | 0xFF000000U] = pixel;
}

std::uint8_t PaletteMap::PixelOf(QRgb colour) const
{
    colour |= 0xFF000000U;
    auto const found = m_found.find(colour);
    if (found != m_found.end())
        return found->second;
    std::uint8_t nearest = 0;
    int best = std::numeric_limits<int>::max();
    for (auto const& entry : m_entries) {
        int const distance = SquaredDistance(colour, entry.colour);
        if (distance < best) {
            best = distance;
            nearest = entry.pixel;
        }
    }
    m_found.emplace(colour, nearest);
    return nearest;
}

std::vector<std::uint8_t> PaletteMap::Map(QImage const& image, int bytesPerLine) const
{
    QImage const rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        auto const* source = reinterpret_cast<QRgb const*>(rgb.constScanLine(y));
        auto* target = pixels.data() + static_cast<std::ptrdiff_t>(y) * bytesPerLine;
        // A window is mostly runs of one colour, each looked up once.
        for (int x = 0; x < rgb.width(); ++x)
            target[x] = x > 0 && source[x] == source[x - 1] ? target[x - 1] : PixelOf(source[x]);
    }
    return pixels;
}

}
