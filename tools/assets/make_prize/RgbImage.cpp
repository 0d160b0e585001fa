/*
 * Keeps RGB pixels in one contiguous buffer and scales images down by area averaging. Shrunk() has
 * Footprints() work out, once per axis, how source cells overlap each target cell, then sums the
 * weighted source rows in doubles. Bytes are rounded only when a target row is complete. The spans
 * from Row() point into the image's own buffer and must not outlive it.
 */
#include "RgbImage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace seven {

namespace {

// How much of each source cell [i, i+1) lies inside the target cell, per target cell.
struct Footprint {
    int first;
    std::vector<double> weights;
};

// Shrinking 5 cells to 2 gives a scale of 2.5: the first footprint starts at cell 0 with weights
// 0.4, 0.4, 0.2 and the second at cell 2 with 0.2, 0.4, 0.4. The weights of a footprint add up to
// 1, so brightness is kept.
std::vector<Footprint> Footprints(int sourceSize, int targetSize)
{
    double const scale = static_cast<double>(sourceSize) / targetSize;
    std::vector<Footprint> footprints;
    footprints.reserve(static_cast<std::size_t>(targetSize));
    for (int t = 0; t < targetSize; ++t) {
        double const begin = t * scale;
        double const end = (t + 1) * scale;
        Footprint footprint { static_cast<int>(std::floor(begin)), {} };
        // The sourceSize test matters when rounding puts the last end slightly past the source,
        // which would otherwise add a cell that does not exist.
        for (int s = footprint.first; s < sourceSize && s < end; ++s) {
            double const overlap = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            footprint.weights.push_back(overlap / scale);
        }
        footprints.push_back(std::move(footprint));
    }
    return footprints;
}

}

RgbImage::RgbImage(int width, int height)
    : m_width(width)
    , m_height(height)
{
    // Must come before the resize, where a negative size would turn into a huge unsigned one. The
    // resize zero-fills, so a new image is black.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("an image needs a positive size");
    m_pixels.resize(RowBytes() * static_cast<std::size_t>(height));
}

std::span<std::uint8_t> RgbImage::Row(int y)
{
    // The row number is not checked; callers pass 0 to height - 1.
    return { m_pixels.data() + RowBytes() * static_cast<std::size_t>(y), RowBytes() };
}

std::span<std::uint8_t const> RgbImage::Row(int y) const
{
    return { m_pixels.data() + RowBytes() * static_cast<std::size_t>(y), RowBytes() };
}

RgbImage RgbImage::Shrunk(int width, int height) const
{
    // An equal size is allowed and yields a copy, as each footprint is then a single cell of
    // weight 1.
    if (width > m_width || height > m_height)
        throw std::invalid_argument("an image can only be shrunk");

    auto const columns = Footprints(m_width, width);
    auto const rows = Footprints(m_height, height);
    RgbImage target(width, height);
    // One row of running sums, reused and therefore cleared for each target row.
    std::vector<double> sums(static_cast<std::size_t>(width) * 3);
    for (int ty = 0; ty < height; ++ty) {
        std::fill(sums.begin(), sums.end(), 0.0);
        auto const& row = rows[static_cast<std::size_t>(ty)];
        for (std::size_t r = 0; r < row.weights.size(); ++r) {
            auto const source = Row(row.first + static_cast<int>(r));
            for (int tx = 0; tx < width; ++tx) {
                auto const& column = columns[static_cast<std::size_t>(tx)];
                for (std::size_t c = 0; c < column.weights.size(); ++c) {
                    // The product is the share of the target pixel's area that this source pixel
                    // covers.
                    double const weight = row.weights[r] * column.weights[c];
                    auto const sx = static_cast<std::size_t>(column.first) + c;
                    for (std::size_t channel = 0; channel < 3; ++channel)
                        sums[static_cast<std::size_t>(tx) * 3 + channel] += weight * source[sx * 3 + channel];
                }
            }
        }
        auto out = target.Row(ty);
        // Rounding to nearest matters because the weights are inexact: a cast would turn 199.9999
        // into 199.
        for (std::size_t i = 0; i < sums.size(); ++i)
            out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sums[i]), 0L, 255L));
    }
    return target;
}

}
