#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// Qt's boxes, sizes, points and texts in GoogleTest's failure messages,
// instead of their bytes: a box as WxH+X+Y, the way the X test scripts and
// ImageMagick write it, a size as WxH, a point as (X, Y), a text in quotes.
// GoogleTest finds these by the types' namespace, which is the global one.

inline void PrintTo(QRect const& box, std::ostream* out)
{
    *out << box.width() << "x" << box.height() << "+" << box.x() << "+" << box.y();
}

inline void PrintTo(QSize const& size, std::ostream* out)
{
    *out << size.width() << "x" << size.height();
}

inline void PrintTo(QPoint const& point, std::ostream* out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(QString const& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
