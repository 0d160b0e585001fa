/*
 * Keeps the icon's colours in one table, read singly by entry or copied whole as an image's colour
 * table.
 */
#include "IconPalette.h"

#include <array>

namespace seven {

namespace {

// Rows must stand in the order of Entry, because Rgb uses the entry as index.
constexpr std::array<QRgb, IconPalette::EntryCount> Colors {
    qRgb(0, 0, 0),
    qRgb(128, 0, 0),
    qRgb(214, 18, 24),
    qRgb(255, 96, 80),
    qRgb(168, 118, 0),
    qRgb(232, 176, 0),
    qRgb(255, 222, 0),
    qRgb(255, 242, 140),
    qRgb(255, 255, 255),
    qRgb(204, 206, 214),
    qRgb(134, 138, 150),
    qRgb(70, 72, 82),
    qRgb(24, 32, 88),
    qRgb(104, 58, 10),
    qRgb(255, 140, 0),
    qRgb(252, 248, 228),
};

}

QRgb IconPalette::Rgb(Entry entry)
{
    return Colors[static_cast<std::size_t>(entry)];
}

QList<QRgb> IconPalette::ColorTable()
{
    return { Colors.begin(), Colors.end() };
}

}
