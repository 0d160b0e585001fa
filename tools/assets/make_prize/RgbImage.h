#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace seven {

// Eight-bit RGB pixels, row by row, three bytes each.
class RgbImage {
public:
    RgbImage(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    std::span<std::uint8_t> Row(int y);
    std::span<std::uint8_t const> Row(int y) const;

    // Each output pixel is the average of the source area it covers, as a
    // camera's own downscaling for thumbnails and previews would do.
    RgbImage Shrunk(int width, int height) const;

private:
    std::size_t RowBytes() const { return static_cast<std::size_t>(m_width) * 3; }

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

}
