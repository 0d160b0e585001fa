#include "Sky.h"

#include "Shaping.h"

#include <cmath>

namespace seven {

Sky::Sky(SceneLayout const& layout, std::uint64_t seed)
    : m_layout(layout)
    , m_cloudNoise(seed)
    , m_warpNoise(seed + 1)
{
}

double Sky::SunDistance(double x, double y) const
{
    return std::hypot(x - m_layout.sunX, y - m_layout.sunY);
}

Color Sky::ClearSky(double x, double y) const
{
    constexpr Color zenith { 0.045, 0.11, 0.32 };
    constexpr Color middle { 0.20, 0.32, 0.60 };
    constexpr Color horizon { 0.95, 0.58, 0.34 };

    double const t = Clamp01(y / m_layout.horizonY);
    Color color = Mix(zenith, middle, SmoothStep(0.0, 0.65, t));
    color = Mix(color, horizon, std::pow(t, 2.6));
    // The side of the sky away from the sun stays cooler.
    double const awayFromSun = Clamp01((m_layout.sunX - x) / m_layout.aspect);
    color = color * Color { 1.0 - 0.18 * awayFromSun, 1.0 - 0.08 * awayFromSun, 1.0 + 0.05 * awayFromSun };
    return color + SunGlow(x, y);
}

Color Sky::SunGlow(double x, double y) const
{
    double const d = SunDistance(x, y);
    double const glow = 0.45 * std::exp(-d * 3.5) + 1.1 * std::exp(-d * 13.0) + 5.0 * std::exp(-d * 55.0);
    double const disc = SmoothStep(m_layout.sunRadius + 0.0015, m_layout.sunRadius - 0.0015, d);
    return m_layout.sunColor * glow + Color { 1.0, 0.92, 0.78 } * (60.0 * disc);
}

Color Sky::Haze(double x) const
{
    return ClearSky(x, m_layout.horizonY - 0.015);
}

double Sky::CloudDensity(double planeX, double planeZ) const
{
    double const cx = planeX * 3.0;
    double const cz = planeZ * 6.0;
    double const warpX = m_warpNoise.Fractal(cx * 0.45, cz * 0.45, 4);
    double const warpZ = m_warpNoise.Fractal(cx * 0.45 + 31.7, cz * 0.45 + 11.3, 4);
    double const n = m_cloudNoise.Fractal(cx + 1.4 * warpX, cz + 1.1 * warpZ, 9, 0.56);
    return Clamp01((n + 0.08) * 1.9);
}

Color Sky::OverlayClouds(Color const& clear, double x, double y) const
{
    double const height = m_layout.horizonY + 0.04 - y;
    if (height <= 0.0)
        return clear;

    // The clouds lie on a plane overhead, so they shrink and crowd towards the horizon.
    double const depth = 0.30 / height;
    double const planeX = (x - 0.5 * m_layout.aspect) * depth;
    double const density = CloudDensity(planeX, depth);
    if (density <= 0.0)
        return clear;

    // Density falling towards the sun means the cloud's surface there faces it.
    double const towardSunX = (m_layout.sunX - x) * 0.03 * depth;
    double const ahead = CloudDensity(planeX + towardSunX, depth - 0.015);
    double const lit = Clamp01(0.55 + (density - ahead) * 3.0);

    double const d = SunDistance(x, y);
    double const nearHorizon = SmoothStep(0.15, 0.55, y);
    Color const shadow = Mix(Color { 0.16, 0.15, 0.24 }, Color { 0.46, 0.28, 0.24 }, nearHorizon);
    Color const sunlit = m_layout.sunColor * (0.9 + 1.6 * std::exp(-d * 3.0));
    Color cloud = Mix(shadow, sunlit, lit * (0.35 + 0.65 * nearHorizon));
    // Thin edges near the sun scatter its light forward and glow.
    cloud += m_layout.sunColor * (5.0 * std::exp(-d * 9.0) * (1.0 - density));

    double const opacity = SmoothStep(0.02, 0.5, density) * SmoothStep(0.0, 0.06, height) * 0.96;
    return Mix(clear, cloud, opacity);
}

Color Sky::At(double x, double y) const
{
    return OverlayClouds(ClearSky(x, y), x, y);
}

}
