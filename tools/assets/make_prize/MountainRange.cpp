#include "MountainRange.h"

#include "Shaping.h"
#include "Sky.h"

#include <cmath>

namespace seven {

MountainRange::MountainRange(SceneLayout const& layout, MountainRangeShape const& shape, std::uint64_t seed)
    : m_layout(layout)
    , m_shape(shape)
    , m_noise(seed)
{
}

double MountainRange::Height(double x) const
{
    double const f = m_shape.frequency;
    double const ridge = m_noise.Ridged(x * f, 7.5, 9);
    double const swell = 0.5 + 0.5 * m_noise.Fractal(x * f * 0.35, 19.25, 3);
    double height = m_shape.baseHeight + m_shape.relief * (0.65 * ridge + 0.55 * swell - 0.4);
    // A wide valley opens under the sun so that it sets between the peaks.
    double const valley = std::exp(-std::pow((x - m_layout.sunX) / 0.22, 2.0));
    height *= 1.0 - 0.45 * valley;
    if (m_shape.forested) {
        // Tree tops make a finely ragged skyline.
        height += 0.0035 * std::abs(m_noise.At(x * 420.0, 3.3)) + 0.002 * m_noise.At(x * 130.0, 8.1);
    }
    return std::max(height, 0.002);
}

double MountainRange::RidgeY(double x) const
{
    return m_layout.horizonY - Height(x);
}

double MountainRange::SunFacing(double x, double y) const
{
    // The face of the range is treated as a relief seen from the front; its
    // bumps and the slope of the ridge line above decide what turns to the sun.
    constexpr double step = 0.0012;
    double const f = m_shape.frequency * 5.0;
    auto relief = [&](double px, double py) { return m_noise.Ridged(px * f + 50.0, py * f * 1.4, 6) / f; };
    double const centre = relief(x, y);
    double const slopeX = (relief(x + step, y) - centre) / step;
    double const slopeY = (relief(x, y + step) - centre) / step;
    double const ridgeSlope = (Height(x + step) - Height(x - step)) / (2.0 * step);

    // The sun is low, to the right and behind, so it grazes faces turned right and up.
    double const normalX = -2.2 * slopeX - 0.9 * ridgeSlope;
    double const normalY = -1.2 * slopeY;
    return Clamp01(0.15 + 0.8 * normalX - 0.35 * normalY);
}

Color MountainRange::SurfaceAlbedo(double x, double y, double belowRidge) const
{
    Color albedo = m_shape.albedo;
    double const texture = m_noise.Fractal(x * 160.0, y * 160.0, 4);
    albedo = albedo * (0.85 + 0.3 * texture);
    if (m_shape.forested) {
        // Single crowns and the gaps between them.
        double const crowns = m_noise.Fractal(x * 900.0, y * 1100.0, 2);
        albedo = albedo * (0.55 + 0.9 * Clamp01(0.5 + crowns));
    }
    if (m_shape.snowCapped) {
        double const snowLine = 0.28 + 0.18 * m_noise.Fractal(x * 18.0, y * 26.0, 5);
        double const snow = SmoothStep(snowLine, snowLine - 0.06, belowRidge);
        albedo = Mix(albedo, Color { 0.82, 0.84, 0.9 }, snow);
    }
    return albedo;
}

Color MountainRange::Shade(double x, double y, Sky const& sky) const
{
    double const ridgeY = RidgeY(x);
    double const belowRidge = Clamp01((y - ridgeY) / std::max(m_layout.horizonY - ridgeY, 1e-6));
    double const facing = SunFacing(x, y);

    Color const ambient = Color { 0.13, 0.17, 0.30 };
    Color const light = ambient * (1.0 - 0.35 * belowRidge) + m_layout.sunColor * (1.3 * facing * facing);
    Color const surface = SurfaceAlbedo(x, y, belowRidge) * light;

    // Distant air scatters blue and takes on the sunset's glow; mist gathers
    // in the low ground along the far shore.
    Color const air = sky.Haze(x) * Color { 0.50, 0.56, 0.78 };
    double const mist = 0.30 * SmoothStep(0.6, 1.0, belowRidge);
    double const haze = Clamp01(m_shape.haze + (1.0 - m_shape.haze) * mist);
    return Mix(surface, air, haze);
}

}
