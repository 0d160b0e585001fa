#pragma once

#include "platform/jpeg/PageBlock.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace seven {

// The pixels of a decoded picture, owned by the caller of the decoder so that
// the rows decoded before a failure stay available.
//
// Rows are stored top to bottom with no padding between them:
// - Bgr24: three bytes per pixel in blue, green, red order; a row is 3 * width bytes.
// - Indexed8: one palette index per pixel; a row is width bytes.
class JpegRaster {
public:
    enum class PixelFormat {
        Bgr24,
        Indexed8
    };

    // One colour of an Indexed8 palette.
    struct PaletteEntry {
        std::uint8_t blue { 0 };
        std::uint8_t green { 0 };
        std::uint8_t red { 0 };

        bool operator==(PaletteEntry const&) const = default;
    };

    // Sizes the raster for a picture, dropping any earlier picture, its
    // palette and its count of completed rows. The pixels are fresh pages,
    // to be written once by the decoder, which then clears the rows it did not reach.
    // Throws std::bad_alloc when they cannot be had, leaving the raster as it was.
    void Reset(int width, int height, PixelFormat format);
    // Zeroes every row below the completed ones.
    void ClearIncompleteRows();
    void SetPalette(std::vector<PaletteEntry> palette);
    void SetCompletedRows(int rows) { m_completedRows = rows; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    PixelFormat Format() const { return m_format; }
    std::size_t BytesPerLine() const { return m_bytesPerLine; }
    // How many rows, from the top, hold decoded pixels.
    int CompletedRows() const { return m_completedRows; }

    std::span<std::uint8_t const> Pixels() const { return { m_pixels.Data(), m_pixels.Size() }; }
    std::span<std::uint8_t const> Row(int y) const;
    std::span<std::uint8_t> Row(int y);
    std::span<PaletteEntry const> Palette() const { return m_palette; }

private:
    int m_width { 0 };
    int m_height { 0 };
    PixelFormat m_format { PixelFormat::Bgr24 };
    std::size_t m_bytesPerLine { 0 };
    int m_completedRows { 0 };
    PageBlock m_pixels;
    std::vector<PaletteEntry> m_palette;
};

}
