#pragma once

#include "Color.h"
#include "GradientNoise.h"
#include "SceneLayout.h"

#include <cstdint>

namespace seven {

class Sky;

struct MountainRangeShape {
    double baseHeight; // of the ridge above the horizon, in frame units
    double relief; // how much the ridge rises and falls
    double frequency; // ridge features across the frame
    double haze; // the share of the air's colour at this distance
    Color albedo;
    bool forested;
    bool snowCapped;
};

// One layer of mountains or hills standing on the far shore, shaded and hazed by distance.
class MountainRange {
public:
    MountainRange(SceneLayout const& layout, MountainRangeShape const& shape, std::uint64_t seed);

    // The y of the ridge line above x; the range covers everything below it down to the horizon.
    double RidgeY(double x) const;

    bool Covers(double x, double y) const { return y >= RidgeY(x) && y <= m_layout.horizonY; }

    Color Shade(double x, double y, Sky const& sky) const;

private:
    double Height(double x) const;
    double SunFacing(double x, double y) const;
    Color SurfaceAlbedo(double x, double y, double belowRidge) const;

    SceneLayout m_layout;
    MountainRangeShape m_shape;
    GradientNoise m_noise;
};

}
