#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

namespace seven::test {

// A pixel of an image as red, green and blue, without alpha, the way
// WindowColours writes the colours.
inline QRgb At(QImage const& image, int x, int y)
{
    return image.pixel(x, y) & RGB_MASK;
}

inline QRgb At(QImage const& image, QPoint point)
{
    return At(image, point.x(), point.y());
}

// The pixels inside box, its last column and row included, whose colour
// passes the test.
template <class ColourTest>
int CountWhere(QImage const& image, QRect const& box, ColourTest test)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            count += test(At(image, x, y)) ? 1 : 0;
    }
    return count;
}

// The pixels inside box of exactly that colour.
inline int CountOf(QImage const& image, QRect const& box, QRgb colour)
{
    return CountWhere(image, box, [colour](QRgb pixel) { return pixel == colour; });
}

// The pixels inside box of any other colour: a fill of another colour, or ink.
inline int CountNotOf(QImage const& image, QRect const& box, QRgb colour)
{
    return CountWhere(image, box, [colour](QRgb pixel) { return pixel != colour; });
}

}
