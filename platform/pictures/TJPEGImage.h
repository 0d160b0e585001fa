#pragma once

#include "platform/core/TGraphic.h"
#include "platform/jpeg/JpegHeader.h"
#include "platform/jpeg/JpegRaster.h"

#include <QImage>

#include <memory>
#include <vector>

namespace seven {

class ScreenColours;
class TPictureFormats;

// A JPEG picture. Reading it keeps its bytes and reads the header alone; the
// pixels are decoded the first time it is drawn, once, and kept from then on.
class TJPEGImage final : public TGraphic {
public:
    // The screen chooses between colour output and, for screens of 8 bits or
    // fewer, a palette of at most 236 colours, which the screen is given, once
    // the decode is done, to be shown as it is.
    explicit TJPEGImage(ScreenColours& screen);

    // Registers the kind under "jpeg" and "jpg", for pictures shown on screen.
    static void RegisterFormat(TPictureFormats& formats, ScreenColours& screen);
    static void UnregisterFormat(TPictureFormats& formats);

    // A decoded palette as the colours it holds, in its order.
    static std::vector<QRgb> PaletteColours(JpegRaster const& raster);

    // A 32-bit little-endian byte count, then that many bytes of JPEG stream.
    void ReadData(TByteRun data) override;

    bool Empty() const override { return m_bytes.Empty(); }
    int Width() const override { return m_header.width; }
    int Height() const override { return m_header.height; }
    JpegHeader const& Header() const { return m_header; }
    TByteRun const& Bytes() const { return m_bytes; }

    void Draw(QPainter& painter, QRect const& box) override;

    // The decoded pixels, from the first draw on; after a failed decode,
    // what was decoded before the failure.
    JpegRaster const* Raster() const { return m_raster.get(); }

private:
    void Decode();
    void GiveColoursToScreen();
    QImage const& ScaledTo(QSize size);
    QImage ScaleNearest(QSize size) const;
    QImage ScaleAveraging(QSize size) const;

    ScreenColours& m_screen;
    TByteRun m_bytes;
    JpegHeader m_header;
    std::unique_ptr<JpegRaster> m_raster;
    QImage m_scaled;
};

}
