#pragma once

#include <QColor>
#include <QList>
#include <QRgb>

namespace seven {

// The icon's sixteen colours; the drawing uses no others, so the indexed
// image holds exactly what was painted.
class IconPalette {
public:
    enum Entry {
        Black,
        DarkRed,
        Red,
        LightRed,
        Ochre,
        Gold,
        Yellow,
        PaleYellow,
        White,
        Silver,
        Grey,
        DarkGrey,
        Navy,
        Brown,
        Orange,
        Cream,
        EntryCount
    };

    static QRgb Rgb(Entry entry);
    static QColor Color(Entry entry) { return QColor::fromRgb(Rgb(entry)); }
    static QList<QRgb> ColorTable();
};

}
