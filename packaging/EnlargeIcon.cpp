// Writes the square icon at a larger size, so that each size a desktop theme
// asks for gets its own copy of the 32 x 32 pixel art rather than one the
// theme blurs. At a whole multiple of the icon's size every pixel becomes a
// square block of its colour. At any other size each new pixel is the mean of
// the icon's pixels under it, weighted by how much of it each covers: the
// icon is enlarged by whole blocks to a common multiple of both sizes, and
// each square of that which one new pixel covers is averaged. At 48 x 48 a
// pixel in an even row and an even column keeps an icon pixel's colour; the
// others are an even mix of two or of four.
//
//   enlarge_icon INPUT.png SIZE OUTPUT.png

#include <QImage>
#include <QString>

#include <iostream>
#include <numeric>

namespace {

// The mean of the factor x factor block at (left, top), premultiplied.
QRgb blockMean(QImage const& image, int left, int top, int factor)
{
    int sums[4] = { 0, 0, 0, 0 };
    for (int y = top; y < top + factor; ++y) {
        auto const* line = reinterpret_cast<QRgb const*>(image.constScanLine(y));
        for (int x = left; x < left + factor; ++x) {
            sums[0] += qRed(line[x]);
            sums[1] += qGreen(line[x]);
            sums[2] += qBlue(line[x]);
            sums[3] += qAlpha(line[x]);
        }
    }
    int const count = factor * factor;
    auto rounded = [count](int sum) { return (sum + count / 2) / count; };
    return qRgba(rounded(sums[0]), rounded(sums[1]), rounded(sums[2]), rounded(sums[3]));
}

// Each factor x factor block of the image made one pixel, its mean colour.
QImage shrunkByAveraging(QImage const& image, int factor)
{
    QImage shrunk(image.size() / factor, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < shrunk.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shrunk.scanLine(y));
        for (int x = 0; x < shrunk.width(); ++x)
            line[x] = blockMean(image, x * factor, y * factor, factor);
    }
    return shrunk;
}

QImage enlarged(QImage const& icon, int size)
{
    int const common = std::gcd(size, icon.width());
    QImage const blocks = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(icon.size() * (size / common), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int const shrink = icon.width() / common;
    return shrink == 1 ? blocks : shrunkByAveraging(blocks, shrink);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: enlarge_icon INPUT.png SIZE OUTPUT.png\n";
        return 2;
    }
    QImage const icon(QString::fromLocal8Bit(argv[1]));
    bool isNumber = false;
    int const size = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    if (icon.isNull() || icon.width() != icon.height() || !isNumber || size < icon.width()) {
        std::cerr << "enlarge_icon: cannot read a square icon from " << argv[1] << " or enlarge it to size "
                  << argv[2] << '\n';
        return 1;
    }
    // An opaque icon stays without an alpha channel in the file.
    QImage::Format const format = icon.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (!enlarged(icon, size).convertToFormat(format).save(QString::fromLocal8Bit(argv[3]), "png")) {
        std::cerr << "enlarge_icon: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
