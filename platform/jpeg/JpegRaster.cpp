#include "platform/jpeg/JpegRaster.h"

#include <algorithm>
#include <utility>

namespace seven {

namespace {

std::size_t BytesPerPixel(JpegRaster::PixelFormat format)
{
    return format == JpegRaster::PixelFormat::Bgr24 ? 3 : 1;
}

}

void JpegRaster::Reset(int width, int height, PixelFormat format)
{
    std::size_t const bytesPerLine = static_cast<std::size_t>(width) * BytesPerPixel(format);
    // Fresh from the kernel; the decoder then writes each pixel once. Taken
    // before anything changes, so that a raster whose pixels cannot be had
    // keeps its old size with its old pixels, and rows are never read past
    // the pixels there are.
    PageBlock pixels(bytesPerLine * static_cast<std::size_t>(height));
    m_width = width;
    m_height = height;
    m_format = format;
    m_bytesPerLine = bytesPerLine;
    m_completedRows = 0;
    m_palette.clear();
    m_pixels = std::move(pixels);
}

void JpegRaster::ClearIncompleteRows()
{
    std::size_t const decoded = m_bytesPerLine * static_cast<std::size_t>(m_completedRows);
    std::fill(m_pixels.Data() + decoded, m_pixels.Data() + m_pixels.Size(), std::uint8_t { 0 });
}

void JpegRaster::SetPalette(std::vector<PaletteEntry> palette)
{
    m_palette = std::move(palette);
}

std::span<std::uint8_t const> JpegRaster::Row(int y) const
{
    return std::span(m_pixels.Data(), m_pixels.Size()).subspan(static_cast<std::size_t>(y) * m_bytesPerLine, m_bytesPerLine);
}

std::span<std::uint8_t> JpegRaster::Row(int y)
{
    return std::span(m_pixels.Data(), m_pixels.Size()).subspan(static_cast<std::size_t>(y) * m_bytesPerLine, m_bytesPerLine);
}

}
