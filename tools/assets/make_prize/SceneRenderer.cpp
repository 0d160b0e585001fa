/*
 * Renders the scene with a pool of threads that take row numbers from a shared atomic counter. For
 * each pixel, SamplePixel() averages a grid of scene samples in linear light, and the film
 * develops that average into bytes. Each row is written by a single worker, so the pixels need no
 * lock.
 */
#include "SceneRenderer.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace seven {

SceneRenderer::SceneRenderer(LakeLandscape const& scene, FilmLook const& film, int samplesPerAxis)
    : m_scene(scene)
    , m_film(film)
    , m_samplesPerAxis(std::max(samplesPerAxis, 1))
{
}

RgbImage SceneRenderer::Render(int width, int height) const
{
    RgbImage image(width, height);
    std::atomic<int> nextRow { 0 };
    auto worker = [&] {
        // The post-increment hands out each row once, and slow rows do not hold up other workers.
        for (int y = nextRow++; y < height; y = nextRow++)
            RenderRow(image, y);
    };
    // hardware_concurrency() may return 0 when the count is unknown.
    unsigned const threadCount = std::max(1U, std::thread::hardware_concurrency());
    {
        // jthread joins on destruction, so leaving this block waits for all rows before the image
        // is returned.
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < threadCount; ++i)
            threads.emplace_back(worker);
    }
    return image;
}

void SceneRenderer::RenderRow(RgbImage& image, int y) const
{
    // One pixel size serves both axes, so a wider image shows more of the scene instead of
    // stretching it.
    double const pixelSize = 1.0 / image.Height();
    auto row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
        Color const light = SamplePixel(x, y, pixelSize);
        double const centreX = 2.0 * (x + 0.5) / image.Width() - 1.0;
        double const centreY = 2.0 * (y + 0.5) / image.Height() - 1.0;
        auto const rgb = m_film.Develop(light, centreX, centreY, x, y);
        std::copy(rgb.begin(), rgb.end(), row.begin() + 3 * x);
    }
}

Color SceneRenderer::SamplePixel(int px, int py, double pixelSize) const
{
    double const step = pixelSize / m_samplesPerAxis;
    Color sum;
    for (int sy = 0; sy < m_samplesPerAxis; ++sy) {
        for (int sx = 0; sx < m_samplesPerAxis; ++sx) {
            // Samples sit at the centres of their sub-cells: two per axis fall at 0.25 and 0.75 of
            // the pixel.
            double const x = px * pixelSize + (sx + 0.5) * step;
            double const y = py * pixelSize + (sy + 0.5) * step;
            sum += m_scene.Radiance(x, y, 0.5 * step);
        }
    }
    return sum * (1.0 / (m_samplesPerAxis * m_samplesPerAxis));
}

}
