#pragma once

#include "Color.h"
#include "GradientNoise.h"
#include "SceneLayout.h"

#include <cstdint>

namespace seven {

// A low evening sun in a gradient sky under a perspective layer of clouds.
class Sky {
public:
    Sky(SceneLayout const& layout, std::uint64_t seed);

    Color At(double x, double y) const;

    // The clear sky just above the horizon, which distant air takes on.
    Color Haze(double x) const;

private:
    Color ClearSky(double x, double y) const;
    Color SunGlow(double x, double y) const;
    double CloudDensity(double planeX, double planeZ) const;
    Color OverlayClouds(Color const& clear, double x, double y) const;
    double SunDistance(double x, double y) const;

    SceneLayout m_layout;
    GradientNoise m_cloudNoise;
    GradientNoise m_warpNoise;
};

}
