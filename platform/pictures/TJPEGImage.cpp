#include "platform/pictures/TJPEGImage.h"

#include "platform/jpeg/JpegDecoder.h"
#include "platform/palette/PaletteMap.h"
#include "platform/palette/ScreenColours.h"
#include "platform/pictures/PictureFrame.h"
#include "platform/pictures/TPictureFormats.h"

#include <QPainter>

#include <exception>
#include <vector>

namespace seven {

namespace {

// The stretched copy is kept for repaints, so it is made only for a box of up
// to an 8192 x 4096 frame, larger than any screen; a larger box, which only a
// damaged description gives, is left without its picture.
bool FitsScaledCopy(QSize box)
{
    return std::int64_t { box.width() } * box.height() <= std::int64_t { 8192 } * 4096;
}

// Nearest-pixel mapping: box pixel i of n takes the source pixel under its
// centre, (2i + 1) * source / (2n), so both edges sample inside the picture.
std::vector<int> NearestIndices(int boxLength, int sourceLength)
{
    std::vector<int> indices(static_cast<std::size_t>(std::max(boxLength, 0)));
    for (int i = 0; i < boxLength; ++i)
        indices[static_cast<std::size_t>(i)] = static_cast<int>((2 * std::int64_t { i } + 1) * sourceLength / (2 * std::int64_t { boxLength }));
    return indices;
}

}

TJPEGImage::TJPEGImage(ScreenColours& screen)
    : m_screen(screen)
{
}

void TJPEGImage::RegisterFormat(TPictureFormats& formats, ScreenColours& screen)
{
    auto create = [&screen] { return std::make_unique<TJPEGImage>(screen); };
    for (char const* extension : { "jpeg", "jpg" })
        formats.Register({ QString::fromLatin1(extension), QStringLiteral("JPEG Image File"), std::string(PictureFrame::JpegClassName), create });
}

void TJPEGImage::UnregisterFormat(TPictureFormats& formats)
{
    formats.UnregisterClass(PictureFrame::JpegClassName);
}

std::vector<QRgb> TJPEGImage::PaletteColours(JpegRaster const& raster)
{
    std::vector<QRgb> colours;
    colours.reserve(raster.Palette().size());
    for (auto const& entry : raster.Palette())
        colours.push_back(qRgb(entry.red, entry.green, entry.blue));
    return colours;
}

void TJPEGImage::ReadData(TByteRun data)
{
    m_bytes = data.Slice(PictureFrame::CountSize, PictureFrame::ReadCount(data.Bytes()));
    // An empty stream has no header to read; drawing it reports the error.
    if (!m_bytes.Empty())
        m_header = JpegDecoder::ReadHeader(m_bytes.Bytes());
}

void TJPEGImage::Draw(QPainter& painter, QRect const& box)
{
    // A decode that fails still draws what it decoded, black below, so that
    // the paint that met the failure shows what every later paint shows.
    std::exception_ptr failure;
    if (!m_raster) {
        try {
            Decode();
        } catch (...) {
            failure = std::current_exception();
        }
        GiveColoursToScreen();
    }
    if (!box.isEmpty() && FitsScaledCopy(box.size()))
        painter.drawImage(box.topLeft(), ScaledTo(box.size()));
    if (failure)
        std::rethrow_exception(failure);
}

void TJPEGImage::Decode()
{
    // The raster exists before decoding starts: after a failure it keeps what
    // was decoded, and the decode is not tried again.
    m_raster = std::make_unique<JpegRaster>();
    auto const format = m_screen.HasPalette() ? JpegRaster::PixelFormat::Indexed8 : JpegRaster::PixelFormat::Bgr24;
    JpegDecoder::Decode(m_bytes.Bytes(), *m_raster, format);
}

// A decode that failed after choosing its colours draws in them as well; one
// that failed before, or gave colour output, has none.
void TJPEGImage::GiveColoursToScreen()
{
    if (!m_raster->Palette().empty())
        m_screen.AddPictureColours(PaletteColours(*m_raster));
}

QImage const& TJPEGImage::ScaledTo(QSize size)
{
    // The raster never changes once decoded, so one scaled copy serves every
    // repaint of a box of this size.
    if (m_scaled.size() != size)
        m_scaled = m_screen.HasPalette() ? ScaleAveraging(size) : ScaleNearest(size);
    return m_scaled;
}

QImage TJPEGImage::ScaleNearest(QSize size) const
{
    // The screen's own 32-bit format: every repaint is then a plain copy,
    // where a 24-bit copy would be converted again at each paint.
    QImage scaled(size, QImage::Format_RGB32);
    scaled.fill(Qt::black);
    if (m_raster->Width() <= 0 || m_raster->Height() <= 0)
        return scaled;
    auto const columns = NearestIndices(size.width(), m_raster->Width());
    auto const rows = NearestIndices(size.height(), m_raster->Height());
    for (int y = 0; y < size.height(); ++y) {
        auto const source = m_raster->Row(rows[static_cast<std::size_t>(y)]);
        auto* target = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int column : columns) {
            // The raster holds blue, green, red in memory.
            auto const* pixel = source.data() + 3 * static_cast<std::ptrdiff_t>(column);
            *target++ = qRgb(pixel[2], pixel[1], pixel[0]);
        }
    }
    return scaled;
}

QImage TJPEGImage::ScaleAveraging(QSize size) const
{
    // A decode that failed before choosing its colours leaves no palette.
    if (m_raster->Width() <= 0 || m_raster->Height() <= 0 || m_raster->Palette().empty()) {
        QImage blank(size, QImage::Format_RGB32);
        blank.fill(Qt::black);
        return blank;
    }
    auto const colours = PaletteColours(*m_raster);
    QImage indexed(m_raster->Pixels().data(), m_raster->Width(), m_raster->Height(),
        static_cast<qsizetype>(m_raster->BytesPerLine()), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(colours.begin(), colours.end()));
    // Qt shrinks an indexed picture by picking pixels, so it is averaged in
    // 32 bits; each average is then drawn as the nearest of the picture's own
    // colours, the ones the screen is given.
    QImage const averaged = indexed.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<PaletteMap::Entry> entries;
    entries.reserve(colours.size());
    for (std::size_t index = 0; index < colours.size(); ++index)
        entries.push_back({ colours[index], static_cast<std::uint8_t>(index) });
    auto const indices = PaletteMap(entries).Map(averaged, averaged.width());
    QImage inPalette(size, QImage::Format_RGB32);
    for (int y = 0; y < averaged.height(); ++y) {
        auto const* source = indices.data() + static_cast<std::ptrdiff_t>(y) * averaged.width();
        auto* target = reinterpret_cast<QRgb*>(inPalette.scanLine(y));
        for (int x = 0; x < averaged.width(); ++x)
            target[x] = colours[source[x]];
    }
    return inPalette;
}

}
